#pragma once
// The immediate-mode interface pass: each frame every active component's OnGUI runs twice, first
// with a layout event and then with a repaint event. Drawing calls made in the repaint event are
// collected as a list of draw commands that the front end renders (and tests read).
#include <string>
#include <vector>

#include "platform/Math.h"

namespace pf {

enum class GuiEventType { kLayout, kRepaint };

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left, y down
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

struct GuiDrawCommand {
  enum class Kind { kTexture, kLabel, kBox } kind = Kind::kBox;
  GuiRect rect;
  std::string texture;  // texture name, or the label text
  Color color;
};

class GuiEvent {
 public:
  explicit GuiEvent(GuiEventType t, std::vector<GuiDrawCommand>* sink) : type_(t), sink_(sink) {}
  GuiEventType type() const { return type_; }
  bool repaint() const { return type_ == GuiEventType::kRepaint; }

  void DrawTexture(GuiRect r, const std::string& texture, Color c = {}) {
    Add({GuiDrawCommand::Kind::kTexture, r, texture, c});
  }
  void Label(GuiRect r, const std::string& text, Color c = {}) {
    Add({GuiDrawCommand::Kind::kLabel, r, text, c});
  }
  void Box(GuiRect r, Color c = {}) { Add({GuiDrawCommand::Kind::kBox, r, {}, c}); }

 private:
  void Add(GuiDrawCommand cmd) {
    if (repaint() && sink_) sink_->push_back(std::move(cmd));
  }
  GuiEventType type_;
  std::vector<GuiDrawCommand>* sink_;
};

}  // namespace pf
