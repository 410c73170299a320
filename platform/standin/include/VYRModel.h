// Builders of product structures in the current session, for tests, benchmarks and the host.
// Every object handed back is an ordinary platform object; the session keeps it alive.
//
//   VYRSession session;
//   VYRBaseUnknown_var tray = VYRModel::SupportReference("Tray");
//   VYRBaseUnknown_var part = VYRModel::PartOf(tray);
//   VYRBaseUnknown_var point = VYRModel::Point(part, {0, 0, 0});
//   VYRModel::Publish(tray, "QEFSUPPORT-RefPoint1", point);
#pragma once

#include <string>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "VYRMathVector.h"
#include "VYRTypes.h"

class VYRPLATFORM_API VYRModel {
public:
    // References. Every reference carries the attributes "V_discipline" (empty text) and
    // "V_Ens_SubType" (no value); a reference made with a representation has one representation
    // instance holding a part with its three reference planes.
    static VYRBaseUnknown_var Reference(const char* name);
    static VYRBaseUnknown_var BareReference(const char* name);  // no representation instance, no part
    // A reference whose "V_discipline" names the type (a support, an equipment, or another).
    static VYRBaseUnknown_var TypedReference(const char* name, const char* discipline);
    static VYRBaseUnknown_var SupportReference(const char* name, const char* type = "SharedSupportPart");
    static VYRBaseUnknown_var EquipmentReference(const char* name, const char* type = "SharedEquipmentPart");
    // An instance of the reference aggregated under the parent (a new root reference when null).
    static VYRBaseUnknown_var Instance(const VYRBaseUnknown_var& reference, const VYRBaseUnknown_var& parent = nullptr,
                                       const char* name = nullptr);
    // The occurrence of an instance path (outermost first; one instance is a path of one).
    static VYRBaseUnknown_var Occurrence(const std::vector<VYRBaseUnknown_var>& instancePath);
    static VYRBaseUnknown_var PartOf(const VYRBaseUnknown_var& reference);         // null without one
    static VYRBaseUnknown_var RepInstanceOf(const VYRBaseUnknown_var& reference);  // null without one

    // Features of a part (spec objects, mechanical features of that part, linkable objects).
    static VYRBaseUnknown_var Point(const VYRBaseUnknown_var& part, const VYRMathVector& at);
    static VYRBaseUnknown_var Plane(const VYRBaseUnknown_var& part, const VYRMathVector& origin,
                                    const VYRMathVector& normal);
    static VYRBaseUnknown_var Line(const VYRBaseUnknown_var& part, const VYRMathVector& origin,
                                   const VYRMathVector& direction, double length = 1.0);
    static VYRBaseUnknown_var AxisSystem(const VYRBaseUnknown_var& part, const VYRMathVector& origin);
    static VYRBaseUnknown_var ReferencePlane(const VYRBaseUnknown_var& part, int position);  // 1 XY, 2 YZ, 3 ZX
    // Objects without a part: a point that is a spec object but no mechanical feature, a plane
    // that offers VYRPlane but is no spec object.
    static VYRBaseUnknown_var LoosePoint(const VYRMathVector& at);
    static VYRBaseUnknown_var LoosePlane(const VYRMathVector& origin, const VYRMathVector& normal);
    static bool PartHolds(const VYRBaseUnknown_var& part, const VYRBaseUnknown_var& feature);
    static int FeatureCount(const VYRBaseUnknown_var& part);  // reference planes not counted

    // Ports. Publish makes a port pointing at a PLO of the element in the context of the
    // reference's first representation instance (or, with throughPLO false, at the element
    // itself), as the module's publications do.
    static VYRBaseUnknown_var Publish(const VYRBaseUnknown_var& reference, const char* name,
                                      const VYRBaseUnknown_var& element, bool throughPLO = true,
                                      const char* knowledgeType = "RZMPort");
    // A port that points to nothing.
    static VYRBaseUnknown_var EmptyPort(const VYRBaseUnknown_var& reference, const char* name,
                                        const char* knowledgeType = "RZMPort");
    static VYRBaseUnknown_var PortNamed(const VYRBaseUnknown_var& reference, const char* name);  // null when none
    static std::vector<std::string> PortNames(const VYRBaseUnknown_var& reference);              // creation order
    // The geometric element behind the port of that name, or null.
    static VYRBaseUnknown_var PublishedElement(const VYRBaseUnknown_var& reference, const char* name);
    static std::string KnowledgeTypeOf(const VYRBaseUnknown_var& port);

    // Attributes of references and ports.
    static void SetString(const VYRBaseUnknown_var& object, const char* attribute, const char* value);
    static void SetInteger(const VYRBaseUnknown_var& object, const char* attribute, int value);
    static void SetLength(const VYRBaseUnknown_var& object, const char* attribute, double value);
    static void SetNoValue(const VYRBaseUnknown_var& object, const char* attribute);  // carried, no value
    static void RemoveAttribute(const VYRBaseUnknown_var& object, const char* attribute);
    static bool HasAttribute(const VYRBaseUnknown_var& object, const char* attribute);
    static bool HasValue(const VYRBaseUnknown_var& object, const char* attribute);
    static std::string GetString(const VYRBaseUnknown_var& object, const char* attribute);
    static int GetInteger(const VYRBaseUnknown_var& object, const char* attribute);
    static double GetReal(const VYRBaseUnknown_var& object, const char* attribute);
    // An attribute as an object carries it: its name, its kind as AttributeKind tells it, and
    // its value, if it has one, in that kind only (text for "String", integer for "Integer",
    // real for "Length" and "Real"; the other fields stay empty or zero).
    struct Attribute {
        std::string name;
        std::string kind;
        bool hasValue = false;
        std::string text;
        int integer = 0;
        double real = 0.0;
    };
    // Every attribute the reference or port carries, in name order; none for any other object.
    // What HasAttribute, AttributeKind, HasValue and the Get calls tell, one call per object.
    static std::vector<Attribute> AttributeList(const VYRBaseUnknown_var& object);

    // Knowledge parameters (VYRICkeParm).
    static VYRBaseUnknown_var LengthParameter(const char* name, double value);
    static VYRBaseUnknown_var IntegerParameter(const char* name, int value);
    static VYRBaseUnknown_var StringParameter(const char* name, const char* value);
    static VYRBaseUnknown_var ValuelessParameter(const char* name);

    // Knowledge types: a type deriving from parent, in parent's package when package is null (an
    // unknown parent is added too, as a root type of that package). Types added here are not
    // defined by the platform. The platform's own: "PLMCoreReference" (package "PLMCORE"),
    // "RZMPort", "SectionRoutingPort", "SharedEquipmentPart", "SharedSupportPart",
    // "PLMEnsRefEquipment", "PLMEnsRefSupport" (package "PLMEquipmentsAndSystemsDictionary") and
    // "ElectricalPhysicalPart" (package "PLMElectricalDictionary").
    static void AddType(const char* name, const char* parent, const char* package = nullptr);
    static VYRBaseUnknown_var Type(const char* name);  // VYRIType, null when unknown

    // PLM extensions: an extension object of that late type and knowledge type attached to the
    // reference (listed in attachment order). A knowledge type not known yet is added as a root
    // type of no package.
    static VYRBaseUnknown_var Extension(const VYRBaseUnknown_var& reference, const char* lateType,
                                        const char* knowledgeType);

    // The update actor of every port: counts updates, and when giveObject is set hands back an
    // object with each update.
    static void SetUpdateHandsBackObject(bool giveObject);
    static int UpdateCount(const VYRBaseUnknown_var& port);

    // The editor names registered with the client core, in order.
    static std::vector<std::string> RegisteredEditors();
    static std::vector<std::string> RegisteredKeys();  // "dictionary key" per registration

    // Introspection, for tools that save what a session holds.
    // What a geometric element is, with its coordinates: "Point" (position), "Plane" (origin,
    // normal), "Line" (start, end), "Axis System" (origin), "Direction" (vector), "Project"
    // (start, end); an empty kind, and no coordinates, for anything else.
    static std::string FeatureGeometry(const VYRBaseUnknown_var& element, std::vector<VYRMathVector>& coordinates);
    // The element's name in its part ("Line.2"); empty for an element of no part.
    static std::string FeatureName(const VYRBaseUnknown_var& element);
    // The kind of an attribute of a reference or a port: "String", "Integer", "Length" or
    // "Real"; empty when the object does not carry it.
    static std::string AttributeKind(const VYRBaseUnknown_var& object, const char* attribute);
};
