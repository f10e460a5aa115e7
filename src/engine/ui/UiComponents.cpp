/*
 * Adds the interface component types, from Canvas to ScrollContent, to the registry the caller
 * passes in.
 */
#include "engine/EngineComponents.h"
#include "platform/UI.h"

namespace pf {

void RegisterUiComponents(ComponentRegistry& r) {
  r.Add<Canvas>();
  r.Add<RectTransform>();
  r.Add<CanvasGroup>();
  r.Add<Image>();
  r.Add<RawImage>();
  r.Add<Text>();
  r.Add<Button>();
  r.Add<Scrollbar>();
  r.Add<EventSystem>();
  r.Add<RectMask>();
  r.Add<ScrollContent>();
}

}  // namespace pf
