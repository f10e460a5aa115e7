#pragma once
// ChangingColor: the night scene's light dimmer. Each new value of its scrollbar (written to the
// log) sets the light to a grey level by range; the top of the range gives a warm white and logs
// "Light Changed..". Values in the gaps (below 0.2, 0.3 to 0.35) leave the colour as it was.
// Owns: its listener on the scrollbar, which holds a handle to this component, so a scrollbar that
// outlives the dimmer calls nothing. Callbacks: Start (subscribe), OnDestroy (unsubscribe).
#include <optional>

#include "platform/Component.h"
#include "platform/Render.h"
#include "platform/UiControls.h"

namespace pf {

class ChangingColor : public Component {
  PF_COMPONENT(ChangingColor)
 public:
  Ref<Scrollbar> UIScrollBar;
  Ref<Light> directionallight;

  // The colour a dimmer value gives, none for the gaps. The grey ranges compare the value in
  // double precision; the top range compares it with 0.95 in single precision, so the float 0.95
  // (just below the decimal 0.95) still falls in the 180/255 range.
  static std::optional<Color> ColourFor(float value);

  void Start() override;
  void OnDestroy() override;
  void OnValueChanged(float value);

  static void Describe(TypeBuilder<ChangingColor>& t) {
    t.Field("UIScrollBar", &ChangingColor::UIScrollBar)
        .Field("directionallight", &ChangingColor::directionallight)
        .Op("OnValueChanged", &ChangingColor::OnValueChanged);
  }

 private:
  int listener_ = 0;
};

}  // namespace pf
