// The handle of the marker interface (the module's own handle class, which needs the module linked:
// the frame's program only loads it).
#include "VYRModuleTest.h"
#include <string>
#include <vector>
#include "VYRCallTurn.h"
#include "VYREnsSharedExtensionServices.h"
#include "VYRError.h"
#include "VYRIEnsAlreadyExtended.h"
#include "VYRIEnsFactory.h"
#include "VYRModel.h"

namespace {

using MarkerHandle = VYRModuleTest;

// The marker's handle: `->` on an empty handle raises the platform error; on a set one it gives
// the marker, which answers as the module's marker implementation.
TEST_F(MarkerHandle, ArrowRaisesOnAnEmptyHandleAndGivesTheMarkerOnASetOne)
{
    VYRIEnsAlreadyExtended_var empty;
    EXPECT_THROW((void)empty->IsA(), VYRError);

    VYRBaseUnknown_var equipment = VYRModel::EquipmentReference("Box");
    VYRBaseUnknown_var extension = VYRModel::Extension(equipment, "PCCMemPLMEnsRefEquipment", "PLMEnsRefEquipment");
    VYRIEnsAlreadyExtended_var marker(extension);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker.operator->(), marker.Ptr());
    EXPECT_STREQ(marker->IsA(), "VYREEnsAlreadyExtended");

    VYRIEnsAlreadyExtended_var none(equipment);
    EXPECT_FALSE(none);
    EXPECT_THROW((void)none->IsA(), VYRError);
}

}  // namespace
