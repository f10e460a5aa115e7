/*
 * Runs Dear ImGui on SDL2 and OpenGL 3 and draws the interface, the frame-time overlay, the
 * dialogs and the toast with it. Init must succeed before anything else has an effect: until it
 * sets ready_, the other calls return at once. Each frame goes BeginFrame, then the paint and
 * dialog calls, then EndFrame, which sends the collected draw lists to GL. The dialogs keep no
 * record of being open; the caller calls them every frame they should show and reads the answer
 * from the return value.
 */
#include "engine/backends/imgui/ImGuiLayer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/backends/imgui/FontAtlas.h"
#include "engine/backends/imgui/UiDrawing.h"
#include "platform/Log.h"

namespace pf::desktop {
namespace {

// One set for the whole process, filled at the end of Init and emptied by the destructor. Its font
// pointers lead into the atlas that fonts_ owns, so they must not be used after that atlas is
// gone.
FontSet g_fonts;

// Creates ImGui's GL objects (its program and buffers) without its font texture: the backend
// would convert the atlas to four bytes a pixel and upload that. It is handed a one-pixel stand-in
// atlas for the moment, whose texture goes at once; the real atlas gets its own one-byte texture.
bool CreateDeviceObjectsWithoutFontTexture() {
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas* fonts = io.Fonts;
  ImFontAtlas standIn;
  // Taken from ImGui's allocator because the atlas's destructor frees it with the matching call.
  // As the four-byte pixels already exist, the backend uses them as they are and builds nothing.
  standIn.TexPixelsRGBA32 = static_cast<unsigned int*>(IM_ALLOC(sizeof(unsigned int)));
  *standIn.TexPixelsRGBA32 = 0xFFFFFFFFu;
  standIn.TexWidth = standIn.TexHeight = 1;
  io.Fonts = &standIn;
  const bool ok = ImGui_ImplOpenGL3_CreateDeviceObjects();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  // Put back on success and failure alike, since standIn dies on return and the context would be
  // left pointing at it.
  io.Fonts = fonts;
  return ok;
}

}  // namespace

// Builds up in the order context, SDL backend, GL backend, GL objects; each failure undoes the
// steps already done, in reverse, and leaves ready_ false. Needs the GL context to be current.
bool ImGuiLayer::Init(void* window, void* context, TextureLookup textures,
                      std::unique_ptr<BakedFonts> fonts) {
  textures_ = std::move(textures);
  // Fonts baked beforehand are taken over; a null pointer or one without an atlas means baking
  // here, on the calling thread.
  fonts_ = fonts && fonts->atlas ? std::move(fonts) : std::make_unique<BakedFonts>(BakeFonts());
  if (fonts_->builtInFont) log::Info("UI font not found, using the built-in font");
  IMGUI_CHECKVERSION();
  // An atlas passed in stays the caller's, so DestroyContext leaves it alone and fonts_ frees it
  // later.
  ImGui::CreateContext(fonts_->atlas.get());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  // The overlay uses the smallest font.
  io.FontDefault = fonts_->fonts.front().second;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window), context)) {
    log::Error("ImGui SDL backend failed to start");
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    log::Error("ImGui OpenGL backend failed to start");
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  // The upload is tried only once the GL objects exist. It also gives the real atlas its texture
  // id, which text drawing needs.
  if (!CreateDeviceObjectsWithoutFontTexture() || !fonts_->UploadTexture()) {
    log::Error("ImGui OpenGL objects could not be made");
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    fonts_->ReleaseTexture();
    return false;
  }
  g_fonts.fonts = fonts_->fonts;
  ready_ = true;
  return true;
}

ImGuiLayer::~ImGuiLayer() {
  // Nothing to undo without a finished Init: its failure paths have already shut down what they
  // started.
  if (!ready_) return;
  // The backends go before the context, because they keep their state in it. The GL context must
  // still be current here, for the backend's objects and for the font texture.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  fonts_->ReleaseTexture();
  g_fonts.fonts.clear();
}

void ImGuiLayer::ProcessEvent(const void* sdlEvent) {
  if (ready_) ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void ImGuiLayer::BeginFrame() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

// Items land on the background list in the order given, so later ones cover earlier ones and every
// ImGui window lies above them. PaintGui adds to the same list, so whichever is called second
// paints on top.
void ImGuiLayer::PaintUi(const std::vector<UiPaint>& items, int screenHeight) {
  if (!ready_) return;
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  for (const UiPaint& item : items) DrawUiItem(list, g_fonts, textures_, item, screenHeight);
}

void ImGuiLayer::PaintGui(const std::vector<GuiDrawCommand>& commands) {
  if (!ready_) return;
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  for (const GuiDrawCommand& cmd : commands) DrawGuiCommand(list, g_fonts, textures_, cmd);
}

void ImGuiLayer::Overlay(double frameMilliseconds, double framesPerSecond, int meshesDrawn) {
  if (!ready_) return;
  // Left of the middle, clear of the level's title bar and score boxes; wide enough for its
  // longest line from the first frame on (auto-resizing alone lags a frame behind the text).
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // The sample has the widths of the format below: eight characters for %8.2f and six for %6.1f.
  const float lineWidth = ImGui::CalcTextSize("00000.00 ms  0000.0 fps").x;
  const ImVec2 padding = ImGui::GetStyle().WindowPadding;
  ImGui::SetNextWindowPos({10, screen.y * 0.55f}, ImGuiCond_Always);
  ImGui::SetNextWindowSizeConstraints({lineWidth + 2 * padding.x, 0}, {screen.x, screen.y});
  ImGui::SetNextWindowBgAlpha(0.6f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin("Frame time", nullptr, flags)) {
    ImGui::Text("%8.2f ms  %6.1f fps", frameMilliseconds, framesPerSecond);
    ImGui::Text("%d meshes", meshesDrawn);
    ImGui::TextUnformatted("F3 hides this");
  }
  // End is due whatever Begin returned, so it stays outside the if.
  ImGui::End();
}

// Covers the whole screen with a mock ad and returns true in the frame its close button is
// pressed. The caller counts the time down; nothing is stored here.
bool ImGuiLayer::TestAd(const std::string& kind, double secondsLeft, bool rewarded, int width,
                        int height) {
  if (!ready_) return false;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
  ImGui::SetNextWindowSize({w, h}, ImGuiCond_Always);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(18, 22, 30, 255));
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav |
                           ImGuiWindowFlags_NoBringToFrontOnFocus;
  bool closed = false;
  if (ImGui::Begin("Test ad", nullptr, flags)) {
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const ImVec2 panelMin{w * 0.2f, h * 0.18f}, panelMax{w * 0.8f, h * 0.82f};
    list.AddRectFilled(panelMin, panelMax, IM_COL32(236, 240, 245, 255), 18.0f);
    list.AddRect(panelMin, panelMax, IM_COL32(250, 180, 40, 255), 18.0f, 0, 6.0f);
    auto centred = [&](const std::string& text, float y, float size, ImU32 colour) {
      ImFont* font = ImGui::GetFont();
      ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
      list.AddText(font, size, {(w - extent.x) * 0.5f, y}, colour, text.c_str());
    };
    centred("TEST AD", panelMin.y + h * 0.08f, h * 0.11f, IM_COL32(30, 36, 48, 255));
    // "Kind - unit id": the kind large, the unit id on its own line below.
    const size_t dash = kind.find(" - ");
    // Without a separator dash is npos, and substr then gives the whole string.
    centred(kind.substr(0, dash), panelMin.y + h * 0.21f, h * 0.05f, IM_COL32(80, 90, 110, 255));
    if (dash != std::string::npos)
      centred(kind.substr(dash + 3), panelMin.y + h * 0.275f, h * 0.032f,
              IM_COL32(110, 120, 140, 255));
    // Rounded up so the countdown never shows 0 s: 4.2 gives 5, 0.3 still gives 1, and only zero
    // or less switches to the closing text.
    const int left = static_cast<int>(std::ceil(secondsLeft));
    std::string countdown;
    if (left > 0) {
      countdown = (rewarded ? "Reward in " : "Close in ") + std::to_string(left) + " s";
    } else {
      countdown = rewarded ? "Reward granted" : "You may close the ad";
    }
    centred(countdown, panelMin.y + h * 0.36f, h * 0.07f, IM_COL32(200, 120, 20, 255));
    // A rewarded ad can be closed at any time, so a true result does not mean the countdown ran
    // out; the other kind gets its button only at the end.
    if (rewarded || left <= 0) {
      const float bw = w * 0.16f, bh = h * 0.09f;
      // The window starts at the screen's origin, so panel coordinates serve as window
      // coordinates. With h = 1000 the panel ends at 820 and the button spans 670 to 760.
      ImGui::SetCursorPos({(w - bw) * 0.5f, panelMax.y - bh - h * 0.06f});
      ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(60, 70, 90, 255));
      ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(80, 95, 120, 255));
      ImGui::SetWindowFontScale(2.0f);
      closed = ImGui::Button("CLOSE", {bw, bh});
      ImGui::SetWindowFontScale(1.0f);
      ImGui::PopStyleColor(2);
    }
  }
  ImGui::End();
  ImGui::PopStyleColor();
  return closed;
}

namespace {

// A dimmed screen with a centred panel; Begin/End of its window are the caller's.
void BeginDialog(const char* id, int width, int height, float panelWidth, float panelHeight) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Goes on the background list, so it dims what was painted there earlier in the frame but not
  // the panel.
  ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {w, h}, IM_COL32(0, 0, 0, 150));
  ImGui::SetNextWindowPos({(w - panelWidth) * 0.5f, (h - panelHeight) * 0.5f}, ImGuiCond_Always);
  ImGui::SetNextWindowSize({panelWidth, panelHeight}, ImGuiCond_Always);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(248, 249, 251, 255));
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(32, 36, 44, 255));
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(38, 98, 196, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(58, 120, 220, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(28, 80, 170, 255));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {28.0f, 24.0f});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 8.0f);
  ImGui::Begin(id, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav);
}

void EndDialog() {
  ImGui::End();
  // These counts must equal the pushes in BeginDialog, three style variables and five colours;
  // change them together.
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(5);
}

void Heading(const char* text) {
  // Pick may give null; the current font then serves, and the pop is skipped along with the push.
  ImFont* font = g_fonts.Pick(32.0f);
  if (font) ImGui::PushFont(font);
  ImGui::TextWrapped("%s", text);
  if (font) ImGui::PopFont();
  ImGui::Spacing();
}

}  // namespace

bool ImGuiLayer::ConsentForm(int width, int height) {
  if (!ready_) return false;
  // The panel shrinks on small screens: a width of 600 gives 540, while 1280 gives the full 640.
  const float pw = std::min(640.0f, width * 0.9f), ph = std::min(330.0f, height * 0.9f);
  BeginDialog("Consent form", width, height, pw, ph);
  Heading("Your privacy matters to us");
  ImGui::TextWrapped(
      "Pinecrest Fox and our advertising partners use identifiers on your device to show you "
      "ads and to measure how they perform. Ads keep the game free to play.");
  ImGui::Spacing();
  ImGui::TextWrapped(
      "By pressing Consent you agree that your data is used for personalised advertising and "
      "ad measurement. You can read more in our privacy policy.");
  const float bh = 48.0f;
  // Repeats the 28 by 24 window padding of BeginDialog, as does the 56 taken off the button's
  // width. At full size the button is 584 wide and starts at y = 258.
  ImGui::SetCursorPos({28.0f, ph - bh - 24.0f});
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
  const bool pressed = ImGui::Button("Consent", {pw - 56.0f, bh});
  ImGui::PopStyleColor();
  EndDialog();
  return pressed;
}

// Returns kNone in every frame without a press, so the caller keeps calling until it gets another
// value.
ImGuiLayer::PermissionChoice ImGuiLayer::PermissionDialog(const std::string& permission, int width,
                                                          int height) {
  if (!ready_) return PermissionChoice::kNone;
  const float pw = std::min(520.0f, width * 0.9f), ph = std::min(230.0f, height * 0.9f);
  BeginDialog("Permission", width, height, pw, ph);
  const bool notifications = permission == "android.permission.POST_NOTIFICATIONS";
  Heading(notifications ? "Allow Pinecrest Fox to send you notifications?"
                        : "Allow Pinecrest Fox this permission?");
  if (!notifications) ImGui::TextWrapped("%s", permission.c_str());
  ImGui::Spacing();
  // The tick lives in a member because the dialog is rebuilt each frame. It only matters for a
  // refusal; Allow ignores it.
  ImGui::Checkbox("Don't ask again", &dontAskAgain_);
  // Two buttons and a 16 pixel gap fill the width inside the padding: a 520 panel gives 224 each.
  const float bh = 44.0f, bw = (pw - 56.0f - 16.0f) * 0.5f;
  ImGui::SetCursorPos({28.0f, ph - bh - 24.0f});
  PermissionChoice choice = PermissionChoice::kNone;
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
  if (ImGui::Button("Allow", {bw, bh})) choice = PermissionChoice::kAllow;
  ImGui::SameLine(0.0f, 16.0f);
  if (ImGui::Button("Don't allow", {bw, bh}))
    choice = dontAskAgain_ ? PermissionChoice::kDenyForGood : PermissionChoice::kDeny;
  ImGui::PopStyleColor();
  EndDialog();
  // Once answered, the tick is cleared so the next permission asked for starts without it.
  if (choice != PermissionChoice::kNone) dontAskAgain_ = false;
  return choice;
}

void ImGuiLayer::Toast(const std::string& text, int width, int height) {
  if (!ready_) return;
  // The foreground list lies above all windows, so a toast shows over an open dialog too.
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  ImFont* font = ImGui::GetFont();
  const float size = h * 0.04f;
  const ImVec2 extent = font->CalcTextSizeA(size, w * 0.8f, w * 0.8f, text.c_str());
  const ImVec2 pad{size * 0.9f, size * 0.5f};
  // Above the lower third, where the levels keep their hints and controls.
  const float bottom = h * 0.72f;
  const ImVec2 min{(w - extent.x) * 0.5f - pad.x, bottom - extent.y - pad.y};
  const ImVec2 max{(w + extent.x) * 0.5f + pad.x, bottom + pad.y};
  list.AddRectFilled(min, max, IM_COL32(34, 34, 38, 245), size);
  // Wraps at the same width the text was measured with; a different one would break lines
  // elsewhere and no longer fit the box.
  list.AddText(font, size, {min.x + pad.x, min.y + pad.y}, IM_COL32(245, 245, 245, 255),
               text.c_str(), nullptr, w * 0.8f);
}

// Closes the frame BeginFrame opened and draws it into the current framebuffer, over what is
// already there.
void ImGuiLayer::EndFrame() {
  if (!ready_) return;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace pf::desktop
