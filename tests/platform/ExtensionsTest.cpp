// PLM extension objects attached to a reference, their types, and what an extension extends.
#include "PlatformTest.h"
#include "VYRConveniences.h"

#include "VYRIAdpExtType.h"
#include "VYRIType.h"
#include "VYRListPtrVYRBaseUnknown.h"
#include "VYRPLMTypeH.h"
#include "VYRWMMPExtendable.h"
#include "VYRWMMPExtension.h"

namespace {

// Attaches extensions to a reference, lists them, and follows each one to its type and back to the
// object it extends. The raw pointers handed out on the way carry a reference that the test must
// release, which the counts taken before and after confirm.
class ExtensionsTest : public PlatformTest {};

TEST_F(ExtensionsTest, ExtensionsAreListedInAttachmentOrderEachWithItsTypeAndReference)
{
    const VYRBaseUnknown_var box = VYRModel::EquipmentReference("Box");
    const VYRBaseUnknown_var first = VYRModel::Extension(box, "PCCMemPLMEnsRefEquipment", "PLMEnsRefEquipment");
    const VYRBaseUnknown_var second = VYRModel::Extension(box, "PCCMemElectricalPart", "ElectricalPhysicalPart");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Taken before listing, so that the later comparisons show just the references added by the
    // list.
    const int references = VYRAudit::RefCount(first);

    VYRListPtrVYRBaseUnknown extensions;
    {
        // The extendable ends with this block, so the list is checked after the object that filled
        // it is gone.
        VYRWMMPExtendable extendable(box);
        ASSERT_EQ(extendable.ListExtensions(extensions), S_OK);
    }
    ASSERT_EQ(extensions.Size(), 2);
    // The list counts from 1: the first attached extension is at 1, the second at 2.
    EXPECT_TRUE(Same(extensions[1], first));
    EXPECT_TRUE(Same(extensions[2], second));
    EXPECT_EQ(VYRAudit::RefCount(first), references + 1);

    const char* knowledgeTypes[] = {"PLMEnsRefEquipment", "ElectricalPhysicalPart"};
    for (int position = 1; position <= 2; ++position) {
        VYRWMMPExtension extension(extensions[position]);
        VYRIAdpExtType* extensionType = nullptr;
        ASSERT_EQ(extension.GetExtensionType(extensionType), S_OK);
        VYRIType* knowledgeType = nullptr;
        {
            // The handle is destroyed before the knowledge type is used, so the type must stay
            // valid on its own reference.
            VYRPLMTypeH typeHandle(extensionType);
            EXPECT_EQ(typeHandle.GetIType(knowledgeType), S_OK);
        }
        ASSERT_NE(knowledgeType, nullptr);
        // The array counts from 0 and the list from 1, so position 2 is compared with entry 1,
        // "ElectricalPhysicalPart".
        EXPECT_EQ(VYRStr(knowledgeType->GetName()), knowledgeTypes[position - 1]);
        knowledgeType->Release();
        extensionType->Release();

        VYRBaseUnknown* extended = nullptr;
        EXPECT_EQ(extension.GetExtendedObject(extended), S_OK);
        EXPECT_TRUE(Same(extended, box));
        if (extended) extended->Release();
    }

    // The list does not release its entries by itself here; without this loop the count would stay
    // one above the baseline.
    for (int position = 1; position <= extensions.Size(); ++position) extensions[position]->Release();
    EXPECT_EQ(VYRAudit::RefCount(first), references);
}

TEST_F(ExtensionsTest, WhatIsNoExtensionExtendsNothing)
{
    const VYRBaseUnknown_var box = VYRModel::EquipmentReference("Box");
    // The box is a reference and not an extension, so both questions must fail and leave their out
    // pointers null.
    VYRWMMPExtension notAnExtension(box);
    VYRBaseUnknown* extended = nullptr;
    EXPECT_TRUE(FAILED(notAnExtension.GetExtendedObject(extended)));
    EXPECT_EQ(extended, nullptr);
    VYRIAdpExtType* type = nullptr;
    EXPECT_TRUE(FAILED(notAnExtension.GetExtensionType(type)));
    EXPECT_EQ(type, nullptr);

    // A port carries no extensions.
    VYRListPtrVYRBaseUnknown extensions;
    VYRWMMPExtendable port(VYRModel::EmptyPort(box, "P"));
    EXPECT_TRUE(FAILED(port.ListExtensions(extensions)));
    EXPECT_EQ(extensions.Size(), 0);
}

}  // namespace
