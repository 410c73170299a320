/*
 * Builds an XCAF document in memory from a StepDocument and returns it as STEP text. Text drives
 * the work: for a support it first checks the scaled coordinates, then takes one half width for
 * the support's plane faces, then has ShapeOf turn the elements into shapes, which it names and
 * hangs under group and support products. The assemblies are brought up to date before the
 * transfer, and the header is filled before the model is turned into text. Failures raised by
 * OpenCASCADE leave Text as HostError, with the source named in front.
 */
#include "StepWriter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "HostError.h"

#if VYR_WITH_OCCT
#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_WorkSession.hxx>
#include <gp_Pln.hxx>
#endif

namespace {

#if VYR_WITH_OCCT

using Coordinates = std::array<double, 3>;

gp_Pnt Millimetres(const Coordinates& v)
{
    const double k = StepWriter::MillimetresPerMetre;
    return gp_Pnt(v[0] * k, v[1] * k, v[2] * k);
}
// Checked after the scaling, because a coordinate that is finite in metres may not be in
// millimetres: 1e306 m times 1000 is past the largest double, about 1.8e308, and becomes infinite.
bool Finite(const gp_Pnt& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()); }

// The half width of a plane's face: half the largest extent of the support's positions, at least 10 mm.
double HalfWidth(const StepDocument::Support& support)
{
    // True until a position has been seen, so the box starts at a real position and not at the
    // origin. A support without positions keeps it true and gets an extent of 0, hence the minimum
    // half width.
    bool first = true;
    gp_Pnt low, high;
    for (const StepDocument::Group& group : support.groups)
        for (const StepDocument::Element& element : group.elements)
            for (std::size_t i = 0; i < element.coordinates.size(); ++i) {
                // A normal is a direction, not a place; counted as a position, its scaled
                // components would stretch the box.
                if (element.kind == "Plane" && i == 1) continue;  // a normal
                const gp_Pnt p = Millimetres(element.coordinates[i]);
                low = first ? p : gp_Pnt(std::min(low.X(), p.X()), std::min(low.Y(), p.Y()), std::min(low.Z(), p.Z()));
                high =
                    first ? p : gp_Pnt(std::max(high.X(), p.X()), std::max(high.Y(), p.Y()), std::max(high.Z(), p.Z()));
                first = false;
            }
    // Positions at x = 0 and x = 0.05 m, otherwise equal, give an extent of 50 mm and a half width
    // of 25. At 0.01 m apart the half is 5, which the minimum raises to 10. Finite positions can
    // still be so far apart that the difference overflows, so the caller tests the result.
    const double extent = first ? 0 : std::max({high.X() - low.X(), high.Y() - low.Y(), high.Z() - low.Z()});
    return std::max(extent / 2, StepWriter::MinimumHalfWidth);
}

// A shape in a compound of its own, so that the writer gives even a lone vertex its product's name.
TopoDS_Shape Wrapped(const TopoDS_Shape& shape)
{
    TopoDS_Compound compound;
    BRep_Builder builder;
    builder.MakeCompound(compound);
    builder.Add(compound, shape);
    return compound;
}

// A line of no length is written as the vertex where it starts.
TopoDS_Shape ShapeOf(const StepDocument::Element& element, double halfWidth, const std::string& where)
{
    const gp_Pnt origin = Millimetres(element.coordinates[0]);
    if (!Finite(origin)) throw HostError(where + ": its coordinates are out of the range STEP can hold");
    TopoDS_Shape shape;
    if (element.kind == "Point" || element.kind == "Axis System") {
        shape = BRepBuilderAPI_MakeVertex(origin).Shape();
    } else if (element.kind == "Line") {
        const gp_Pnt end = Millimetres(element.coordinates[1]);
        if (!Finite(end)) throw HostError(where + ": its coordinates are out of the range STEP can hold");
        // BRepBuilderAPI_MakeEdge makes no edge between points closer than this tolerance, so such
        // a line has to leave here, before the edge is tried.
        if (origin.Distance(end) <= Precision::Confusion()) return Wrapped(BRepBuilderAPI_MakeVertex(origin).Shape());
        BRepBuilderAPI_MakeEdge edge(origin, end);
        if (!edge.IsDone()) throw HostError(where + ": OpenCASCADE cannot make an edge of it");
        shape = edge.Shape();
    } else {
        const Coordinates& n = element.coordinates[1];
        const gp_Vec normal(n[0], n[1], n[2]);
        // gp_Dir raises a failure on a vector this short, so it is refused beforehand with the
        // port's name. Written as a negated comparison, the test also catches a length that is not
        // a number.
        if (!(normal.Magnitude() > gp::Resolution()) || !std::isfinite(normal.Magnitude()))
            throw HostError(where + ": a plane without a normal cannot be written as a face");
        const gp_Pln plane(origin, gp_Dir(normal));
        // The bounds are the plane's own parameters, which are zero at its origin, so the square
        // is centred there and its side is twice halfWidth.
        BRepBuilderAPI_MakeFace face(plane, -halfWidth, halfWidth, -halfWidth, halfWidth);
        if (!face.IsDone()) throw HostError(where + ": OpenCASCADE cannot make a face of it");
        shape = face.Shape();
    }
    return Wrapped(shape);
}

#endif

}  // namespace

bool StepWriter::Available() { return VYR_WITH_OCCT != 0; }

std::string StepWriter::Text(const StepDocument& document, const std::string& fileName, const std::string& source)
{
#if VYR_WITH_OCCT
    // OpenCASCADE reports its progress on standard output, which is the host's own.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    // OpenCASCADE signals errors by throwing Standard_Failure, so the building, the transfer and
    // the printing all stand inside this block.
    try {
        Handle(TDocStd_Document) xcaf;
        XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", xcaf);
        Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(xcaf->Main());
        for (const StepDocument::Support& support : document.supports) {
            // The whole support is checked before HalfWidth runs, since its minima and maxima mean
            // nothing on infinite or undefined values. The port can still be named here, which
            // HalfWidth could not do.
            for (const StepDocument::Group& group : support.groups)
                for (const StepDocument::Element& element : group.elements)
                    for (const auto& coordinates : element.coordinates)
                        if (!Finite(Millimetres(coordinates)))
                            throw HostError(source + ": the support " + support.id + ", port \"" + element.port +
                                            "\": its coordinates are out of the range STEP can hold");
            const double halfWidth = HalfWidth(support);
            if (!std::isfinite(halfWidth))
                throw HostError(source + ": the support " + support.id + " spans more than STEP can hold");
            // Starts as an empty shape and becomes an assembly through the components added to it
            // below.
            const TDF_Label product = shapes->NewShape();
            // The second argument has the bytes read as UTF-8; without it letters beyond ASCII
            // would be taken byte by byte.
            TDataStd_Name::Set(product, TCollection_ExtendedString(support.id.c_str(), true));
            for (const StepDocument::Group& group : support.groups) {
                // Elements of a group without a name hang directly under the support's product. A
                // group named "Top" in the support "S1" gets a product of its own, "S1 Top", in
                // between.
                TDF_Label owner = product;
                if (!group.name.empty()) {
                    owner = shapes->NewShape();
                    TDataStd_Name::Set(owner,
                                       TCollection_ExtendedString((support.id + " " + group.name).c_str(), true));
                }
                for (const StepDocument::Element& element : group.elements) {
                    const std::string where =
                        source + ": the support " + support.id + ", port \"" + element.port + "\"";
                    // The false keeps the compound made by Wrapped as one plain shape. Taken as an
                    // assembly, it would be split into components, and the port's name would sit
                    // on a level of its own.
                    const TDF_Label part = shapes->AddShape(ShapeOf(element, halfWidth, where), false);
                    TDataStd_Name::Set(part, TCollection_ExtendedString(element.port.c_str(), true));
                    // The location is the identity because the coordinates are already placed; a
                    // component adds no movement.
                    shapes->AddComponent(owner, part, TopLoc_Location());
                }
                if (owner != product) shapes->AddComponent(product, owner, TopLoc_Location());
            }
        }
        // Adding components does not by itself refresh the compound shapes of the assemblies above
        // them, so this has to come before the transfer.
        shapes->UpdateAssemblies();

        // Has to agree with the scaling in Millimetres, or the part would be read at the wrong
        // size.
        Interface_Static::SetCVal("write.step.unit", "MM");
        STEPCAFControl_Writer writer;
        writer.SetNameMode(true);
        if (!writer.Transfer(xcaf, STEPControl_AsIs))
            throw HostError(source + ": OpenCASCADE's STEP writer refused the supports");
        Handle(StepData_StepModel) model = writer.ChangeWriter().Model();
        // Edits the header of the model that is printed below, so the name must be set before
        // SendModel turns the model into text.
        APIHeaderSection_MakeHeader header(model);
        header.SetName(new TCollection_HAsciiString(fileName.c_str()));
        Handle(StepData_Protocol) protocol =
            Handle(StepData_Protocol)::DownCast(writer.ChangeWriter().WS()->Protocol());
        StepData_StepWriter text(model);
        text.SendModel(protocol);
        std::ostringstream out;
        if (!text.Print(out)) throw HostError(source + ": OpenCASCADE's STEP writer could not write the file");
        XCAFApp_Application::GetApplication()->Close(xcaf);
        return out.str();
    } catch (const Standard_Failure& failure) {
        throw HostError(source + ": OpenCASCADE failed: " + failure.GetMessageString());
    }
#else
    (void)document, (void)fileName, (void)source;
    // Reached on each call in a build without OpenCASCADE; Available() lets a caller find that out
    // beforehand.
    throw HostError("export needs OpenCASCADE, which this build of vyrhost was made without (configure with "
                    "-DVYR_WITH_OCCT=ON after installing Debian's libocct-*-dev)");
#endif
}
