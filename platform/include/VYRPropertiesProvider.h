// Editor properties of the client core.
#pragma once

#include "VYRString.h"
#include "VYRTypes.h"

class VYRPLATFORM_API VYRPropertiesProvider {
public:
    static void AddRZMEditorProperties(const VYRString& editorName);
};
