/*
 * Journals the editor name it is given, then registers it with the client core registry under the
 * same text.
 */
#include "VYRPropertiesProvider.h"

#include "VYRClientCoreRegistry.h"
#include "VYRFaultGate.h"

void VYRPropertiesProvider::AddRZMEditorProperties(const VYRString& editorName)
{
    VYR_GATE_ACTION_VOID("VYRPropertiesProvider::AddRZMEditorProperties");
    std::string editor = editorName.CastToCharPtr();
    VYR_JOURNAL("AddRZMEditorProperties " + editor);
    VYRClientCoreRegistry::RegisterEditor(editor);
}
