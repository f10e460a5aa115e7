#include "engine/backends/imgui/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "engine/backends/imgui/UiDrawing.h"
#include "platform/Log.h"

namespace pf::desktop {
namespace {

FontSet g_fonts;

// Sizes baked into the atlas: body text, headings and the big title and score numbers.
constexpr float kFontSizes[] = {18.0f, 32.0f, 64.0f};
const char* const kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

void LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  g_fonts.fonts.clear();
  std::string path;
  for (const char* f : kFontFiles) {
    std::error_code ec;
    if (std::filesystem::exists(f, ec)) {
      path = f;
      break;
    }
  }
  // Latin-1 plus Latin Extended-A, which covers the names and labels the scenes use.
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0};
  if (!path.empty()) {
    for (float size : kFontSizes) {
      ImFontConfig cfg;
      cfg.OversampleH = 2;
      if (ImFont* font = io.Fonts->AddFontFromFileTTF(path.c_str(), size, &cfg, kRanges))
        g_fonts.fonts.emplace_back(size, font);
    }
  }
  if (g_fonts.fonts.empty()) {
    log::Info("UI font not found, using the built-in font");
    ImFontConfig cfg;
    cfg.SizePixels = 13.0f;
    g_fonts.fonts.emplace_back(13.0f, io.Fonts->AddFontDefault(&cfg));
  }
  // The overlay uses the smallest font.
  io.FontDefault = g_fonts.fonts.front().second;
}

}  // namespace

bool ImGuiLayer::Init(void* window, void* context, TextureLookup textures) {
  textures_ = std::move(textures);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  ImGui::StyleColorsDark();
  LoadFonts();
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
  ready_ = true;
  return true;
}

ImGuiLayer::~ImGuiLayer() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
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
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.6f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin("Frame time", nullptr, flags)) {
    ImGui::Text("%.2f ms  %.1f fps", frameMilliseconds, framesPerSecond);
    ImGui::Text("%d meshes", meshesDrawn);
    ImGui::TextUnformatted("F3 hides this");
  }
  ImGui::End();
}

void ImGuiLayer::EndFrame() {
  if (!ready_) return;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace pf::desktop
