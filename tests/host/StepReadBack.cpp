/*
 * Loads a STEP file into an XCAF document and walks its products two levels deep: free shapes
 * become supports, assemblies below them named groups, and other components elements of the first,
 * unnamed group. NameOf reads the product names, and ElementOf sorts a shape into plane faces,
 * free edges and free vertices. All of it is copied into plain structs before the document is
 * closed, so the result does not depend on OpenCASCADE's objects. Without VYR_WITH_OCCT, Read only
 * reports an error.
 */
#include "StepReadBack.h"

#if VYR_WITH_OCCT
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

namespace {

std::string NameOf(const TDF_Label& label)
{
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name)) return std::string();
    const TCollection_ExtendedString& text = name->Get();
    // LengthOfCString counts the bytes of the UTF-8 form, not the characters: "é" takes two. The
    // closing zero that the conversion writes falls on the string's own terminator.
    std::string utf8(static_cast<std::size_t>(text.LengthOfCString()), '\0');
    char* buffer = utf8.data();
    utf8.resize(static_cast<std::size_t>(text.ToUTF8CString(buffer)));
    return utf8;
}

StepReadBack::Point PointOf(const gp_Pnt& p) { return {p.X(), p.Y(), p.Z()}; }

StepReadBack::Element ElementOf(const std::string& name, const TopoDS_Shape& shape)
{
    StepReadBack::Element element;
    element.name = name;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face face = TopoDS::Face(faces.Current());
        Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
        // A face on any other surface is left out, so it shows up as a missing face.
        if (!plane) continue;
        StepReadBack::Element::Face found;
        const gp_Ax3 position = plane->Position();
        found.origin = PointOf(position.Location());
        // A reversed face looks away from its surface's direction: a plane along {0, 0, 1} then
        // gives {0, 0, -1}.
        const gp_Dir normal =
            face.Orientation() == TopAbs_REVERSED ? position.Direction().Reversed() : position.Direction();
        found.normal = {normal.X(), normal.Y(), normal.Z()};
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        // On a plane the parameters u and v are lengths along its two axes, so bounds from -10 to
        // 10 mean a width of 20 mm.
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        found.width = u1 - u0;
        found.height = v1 - v0;
        element.faces.push_back(found);
    }
    // Edges that bound a face are skipped; otherwise each plane would also report its outline as
    // lines.
    for (TopExp_Explorer edges(shape, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
        // With true the vertices follow the edge's orientation, so the first is where the line
        // starts.
        element.edges.push_back(
            std::array<StepReadBack::Point, 2>{PointOf(BRep_Tool::Pnt(TopExp::FirstVertex(edge, true))),
                                               PointOf(BRep_Tool::Pnt(TopExp::LastVertex(edge, true)))});
    }
    // Vertices that end an edge are skipped, which leaves only points standing alone.
    for (TopExp_Explorer vertices(shape, TopAbs_VERTEX, TopAbs_EDGE); vertices.More(); vertices.Next())
        element.vertices.push_back(PointOf(BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current()))));
    return element;
}

}  // namespace

std::optional<std::vector<StepReadBack::Support>> StepReadBack::Read(const std::string& path, std::string& error)
{
    // Keeps the reader's messages out of the test output; the messenger is shared, so this lasts
    // for the rest of the process.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    STEPCAFControl_Reader reader;
    // Product names are carried over only in this mode, which must be set before Transfer.
    reader.SetNameMode(true);
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) {
        error = "the STEP reader cannot read " + path;
        return std::nullopt;
    }
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    if (!reader.Transfer(document)) {
        error = "the STEP reader cannot transfer " + path;
        return std::nullopt;
    }
    Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    TDF_LabelSequence tops;
    shapes->GetFreeShapes(tops);
    std::vector<Support> supports;
    for (const TDF_Label& top : tops) {
        Support support;
        support.name = NameOf(top);
        // The unnamed group is made first even if it stays empty, so that groups[0] below is
        // valid.
        support.groups.push_back(Group{});
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(top, components);
        for (const TDF_Label& component : components) {
            // A component holds only a placement; the name and the structure belong to the product
            // it refers to.
            TDF_Label referred;
            XCAFDoc_ShapeTool::GetReferredShape(component, referred);
            if (XCAFDoc_ShapeTool::IsAssembly(referred)) {
                Group group{NameOf(referred), {}};
                TDF_LabelSequence inner;
                XCAFDoc_ShapeTool::GetComponents(referred, inner);
                for (const TDF_Label& each : inner) {
                    TDF_Label part;
                    XCAFDoc_ShapeTool::GetReferredShape(each, part);
                    // The shape of the inner component carries its place in the group, and the
                    // group's own place is added on top: a point at x = 5 in a group set at x =
                    // 100 comes out at 105.
                    const TopoDS_Shape shape =
                        XCAFDoc_ShapeTool::GetShape(each).Moved(XCAFDoc_ShapeTool::GetLocation(component));
                    group.elements.push_back(ElementOf(NameOf(part), shape));
                }
                support.groups.push_back(std::move(group));
            } else {
                support.groups[0].elements.push_back(
                    ElementOf(NameOf(referred), XCAFDoc_ShapeTool::GetShape(component)));
            }
        }
        supports.push_back(std::move(support));
    }
    XCAFApp_Application::GetApplication()->Close(document);
    return supports;
}

#else

std::optional<std::vector<StepReadBack::Support>> StepReadBack::Read(const std::string& path, std::string& error)
{
    error = "this build has no OpenCASCADE to read " + path;
    return std::nullopt;
}

#endif
