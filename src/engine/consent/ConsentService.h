#pragma once
// ConsentService: the platform layer of the consent SDK, owned by the engine. It owns the device
// (the null backend unless the engine definition chose one), keeps the consent status, the form
// availability and the form on screen, and delivers every completion to the game on the main
// thread at the start of the next frame.
//
// Callbacks: none of its own; the window draws the form on screen and calls DismissForm when the
// player presses its consent button, headless runs dismiss it with a scenario verb.
// Invariants: the status is Unknown until an update succeeds; at most one form is on screen;
// dismissing it makes the status Obtained. It outlives its world (the engine builds it first).
#include <memory>
#include <optional>

#include "engine/World.h"
#include "engine/consent/ConsentDevice.h"

namespace pf {

class ConsentService {
 public:
  ConsentService();
  ~ConsentService();
  ConsentService(const ConsentService&) = delete;
  ConsentService& operator=(const ConsentService&) = delete;

  void Attach(World& world, std::unique_ptr<ConsentDevice> device);
  // Replaces the device (tests script their own); the status and the form on screen stay.
  void Install(std::unique_ptr<ConsentDevice> device);
  ConsentDevice& device() { return *device_; }

  void Update(const consent::RequestParameters& parameters, consent::ErrorCallback done);
  consent::ConsentStatus status() const { return status_; }
  bool formAvailable() const { return formAvailable_; }
  void LoadForm(consent::LoadCallback done);
  // Called by a loaded form's Show.
  void ShowForm(consent::ErrorCallback onDismissed);

  bool formOnScreen() const { return static_cast<bool>(onScreen_); }
  // The player dismissed the form on screen: consent is obtained and the form's completion is
  // delivered at the next frame. False when no form is on screen.
  bool DismissForm();

  // For scenario checks: updates asked so far and the parameters of the last one.
  int updates() const { return updates_; }
  const std::optional<consent::RequestParameters>& lastParameters() const { return last_; }

  static ConsentService& Current();

 private:
  World* world_ = nullptr;
  std::unique_ptr<ConsentDevice> device_;
  consent::ConsentStatus status_ = consent::ConsentStatus::Unknown;
  bool formAvailable_ = false;
  bool obtained_ = false;
  consent::ErrorCallback onScreen_;
  int updates_ = 0;
  std::optional<consent::RequestParameters> last_;
};

}  // namespace pf
