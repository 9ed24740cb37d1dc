#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "ui/tooltips/TooltipData.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

// Shown when a watched video adds to the golden TV: the bonus before it,
// filling up to the bonus with it, against the most there can be.
class GoldenTVTooltip final : public TooltipObject<TooltipData> {
  ENGINE_REFLECT(GoldenTVTooltip)
  float animDuration = 0.5f;
  float disappearDelay = 1.5f;
  engine::Ref<ui::Image> bar;
  engine::Ref<ui::Text> text;
  engine::Ref<ui::Text> maxText;
  engine::Ref<engine::GameObject> stages;  // holds a separator per stage

  // "5%": a count of videos as its gold bonus.
  static std::string PercentText(int32_t videos);

  int32_t current() const { return current_; }
  int32_t target() const { return target_; }
  int32_t max() const { return max_; }

 protected:
  void OnCreate(TooltipData& data) override;
  void OnRemove(TooltipData&) override {}

 private:
  engine::Routine Run(TooltipData* data);
  void Fill(double videos);

  int32_t current_ = 0;
  int32_t target_ = 0;
  int32_t max_ = 0;
};
