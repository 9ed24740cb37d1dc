/*
 * Builds the field table once, at first use, from UIModule's fields and the camera.
 */
#include "ui/system/UICameraModule.h"

const engine::FieldTable<UICameraModule>& UICameraModule::Fields() {
  static const engine::FieldTable<UICameraModule> table =
      engine::FieldTable<UICameraModule>().Inherit(UIModule::Fields()).Field("camera", &UICameraModule::camera);
  return table;
}
