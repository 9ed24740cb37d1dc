/*
 * Registers commands that print the segment and set it by id. The id's suggestions are tied to
 * `set_segment` by name, so a rename has to change both lines.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/shop/segmentation/SegmentationExtensions.h"

void ConsoleCommandTable::RegisterSegmentation(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("print_segment", &SegmentationExtensions::PrintSegment);
  builder.VelkConsoleCommand("set_segment", &SegmentationExtensions::SetSegment, {"id"});
  builder.VelkConsoleParameterAutoComplete("set_segment", "id", &SegmentationExtensions::SegmentIdAutoComplete);
}
