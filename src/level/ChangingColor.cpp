/*
 * Maps scrollbar values to light colours: Start subscribes a callback that forwards each value to
 * OnValueChanged, ColourFor looks the value up in a table of ranges, and a value without a colour
 * leaves the light alone.
 */
#include "level/ChangingColor.h"

#include <array>
#include <sstream>

#include "platform/Log.h"

namespace pf {

namespace {

struct GreyRange {
  double from, below;
  int grey;
};
// The lower bound belongs to a range, the upper one does not: 0.5 falls in the third row and gives
// 90/255, about 0.353 per channel.
constexpr std::array<GreyRange, 6> kGreys{{
    {0.2, 0.3, 30},
    {0.35, 0.4, 60},
    {0.4, 0.6, 90},
    {0.6, 0.7, 120},
    {0.7, 0.85, 150},
    {0.85, 0.95, 180},
}};

}  // namespace

std::optional<Color> ChangingColor::ColourFor(float value) {
  const double v = value;
  for (const GreyRange& r : kGreys)
    if (v >= r.from && v < r.below) {
      const float g = static_cast<float>(r.grey) / 255.0f;
      return Color{g, g, g, 1.0f};
    }
  if (value > 0.95f) return Color{220.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
  return std::nullopt;
}

void ChangingColor::Start() {
  Scrollbar* bar = UIScrollBar.get();
  if (!bar) return;
  listener_ = bar->AddListener([self = RefTo(this)](float v) {
    if (ChangingColor* dimmer = self.get()) dimmer->OnValueChanged(v);
  });
}

void ChangingColor::OnDestroy() {
  // A zero listener_ means Start found no scrollbar to subscribe to.
  if (Scrollbar* bar = UIScrollBar.get(); bar && listener_) bar->RemoveListener(listener_);
}

void ChangingColor::OnValueChanged(float value) {
  std::ostringstream text;
  text << value;
  log::Info(text.str());
  const std::optional<Color> colour = ColourFor(value);
  if (!colour) return;
  if (Light* light = directionallight.get()) light->color = *colour;
  if (value > 0.95f) log::Info("Light Changed..");
}

}  // namespace pf
