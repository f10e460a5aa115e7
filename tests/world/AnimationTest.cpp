// Clip states in game time: play, cross-fade, wrap modes, the default clip, and the animator's
// parameters.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace pf {
namespace {

// Plays clips on a virtual clock and reads back each state's normalised time, weight and playing
// flag. The fixture gives one object three clips that differ in length and wrap mode; its tests
// call Play or CrossFade, let game time pass through the test world, then check the states. The
// last two tests build their own worlds, one to fill the scene lists before Awake and one for
// animator parameters. Frames last 1/64 s, a power of two, so 32 of them add up to exactly 0.5 s.
constexpr double kFrame = 1.0 / 64.0;  // exact sums

class AnimationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectHandle gun = w.Create("Gun");
    anim = gun->AddComponent<Animation>();
    anim->AddClip("Idle", 1.0f, WrapMode::kLoop);
    anim->AddClip("Bolt", 2.0f, WrapMode::kOnce);
    anim->AddClip("Hold", 0.5f, WrapMode::kClamp);
  }
  test::TestWorld w;
  Animation* anim = nullptr;
};

// Half a second of the 2 s clip reads 0.25. A second at half scale adds 0.5 s of clip time, giving
// 0.5, and 0.25 s at double speed adds another 0.5 s, giving 0.75.
TEST_F(AnimationFixture, NormalisedTimeFollowsGameTimeAndTheTimeScale) {
  ASSERT_TRUE(anim->Play("Bolt"));
  AnimationState* bolt = anim->GetState("Bolt");
  w.Seconds(0.5, kFrame);
  EXPECT_NEAR(bolt->normalizedTime(), 0.25f, 1e-5);
  Time::SetTimeScale(0.5f);
  w.Seconds(1.0, kFrame);
  EXPECT_NEAR(bolt->normalizedTime(), 0.5f, 1e-5);
  // Seconds counts unscaled time, so three seconds of frames still run here while game time stands
  // still.
  Time::SetTimeScale(0);
  w.Seconds(3.0, kFrame);
  EXPECT_NEAR(bolt->normalizedTime(), 0.5f, 1e-5) << "paused: the bolt must not advance";
  EXPECT_TRUE(anim->IsPlaying("Bolt"));
  Time::SetTimeScale(1);
  bolt->speed = 2.0f;
  w.Seconds(0.25, kFrame);
  EXPECT_NEAR(bolt->normalizedTime(), 0.75f, 1e-5);
}

// Wrap modes differ after the end: once stops playing but keeps reading 1, loop goes on counting
// whole passes (2.5 s of a 1 s clip reads 2.5, not 0.5), and clamp reads 1 while still playing.
TEST_F(AnimationFixture, OnceHoldsItsEndLoopCountsAndClampKeepsPlaying) {
  anim->Play("Bolt");
  w.Seconds(2.5, kFrame);
  EXPECT_FALSE(anim->IsPlaying("Bolt"));
  EXPECT_FLOAT_EQ(anim->GetState("Bolt")->normalizedTime(), 1.0f)
      << "a finished clip still reads as past 90 %";
  anim->Play("Bolt");
  EXPECT_FLOAT_EQ(anim->GetState("Bolt")->normalizedTime(), 0.0f) << "replaying a finished clip";

  anim->Play("Idle");
  w.Seconds(2.5, kFrame);
  EXPECT_NEAR(anim->GetState("Idle")->normalizedTime(), 2.5f, 1e-4);
  EXPECT_TRUE(anim->IsPlaying("Idle"));

  anim->Play("Hold");
  w.Seconds(2.0, kFrame);
  EXPECT_TRUE(anim->IsPlaying("Hold"));
  EXPECT_FLOAT_EQ(anim->GetState("Hold")->normalizedTime(), 1.0f);
}

// Starting one clip stops the others and sets them back to zero, while Play on a clip already
// running must not restart it. The bolt gets 0.5 s plus 16 frames of 1/64 s, so 0.75 of 2 s, or
// 0.375.
TEST_F(AnimationFixture, PlayStopsOthersAndDoesNotRewindAPlayingState) {
  anim->Play("Idle");
  w.Seconds(0.5, kFrame);
  anim->Play("Bolt");
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(anim->GetState("Idle")->normalizedTime(), 0.0f);
  w.Seconds(0.5, kFrame);
  // The gun calls Play on its default clip every frame of the bolt cycle.
  for (int i = 0; i < 16; ++i) {
    anim->Play("Bolt");
    w.Frame(kFrame);
  }
  EXPECT_NEAR(anim->GetState("Bolt")->normalizedTime(), 0.375f, 1e-5);
  // An unknown name makes Play return false before it stops anything, so the bolt keeps running.
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_TRUE(anim->IsPlaying("Bolt"));
}

// Weights move linearly: halfway through the 0.5 s fade both stand at 0.5. The bolt's own time
// also runs during the fade, and the paused second adds nothing, so it ends at 0.5 s of 2 s, or
// 0.25.
TEST_F(AnimationFixture, CrossFadeMovesWeightsOverItsGameTimeAndStopsTheFadedOut) {
  anim->Play("Idle");
  w.Seconds(0.25, kFrame);
  ASSERT_TRUE(anim->CrossFade("Bolt", 0.5f));
  AnimationState* idle = anim->GetState("Idle");
  AnimationState* bolt = anim->GetState("Bolt");
  EXPECT_FLOAT_EQ(bolt->normalizedTime(), 0.0f);
  w.Seconds(0.25, kFrame);
  EXPECT_NEAR(bolt->weight(), 0.5f, 1e-4);
  EXPECT_NEAR(idle->weight(), 0.5f, 1e-4);
  EXPECT_TRUE(anim->IsPlaying("Idle")) << "a fading state still plays";

  Time::SetTimeScale(0);
  w.Seconds(1.0, kFrame);
  EXPECT_NEAR(bolt->weight(), 0.5f, 1e-4) << "fades stand still while paused";
  Time::SetTimeScale(1);

  w.Seconds(0.25, kFrame);
  EXPECT_FLOAT_EQ(bolt->weight(), 1.0f);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(idle->weight(), 0.0f);
  EXPECT_NEAR(bolt->normalizedTime(), 0.25f, 1e-4);
}

TEST_F(AnimationFixture, DefaultClipChangesWhatPlayPlays) {
  anim->clip = "Bolt";
  EXPECT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("Bolt"));
  anim->clip = anim->GetState("Hold")->clip();
  anim->Play();
  EXPECT_TRUE(anim->IsPlaying("Hold"));
  EXPECT_FALSE(anim->IsPlaying("Bolt"));
  // With no default clip there is nothing to play, and the call reports false.
  anim->clip = "";
  EXPECT_FALSE(anim->Play());
}

TEST(Animation, StatesComeFromTheSceneListsAndPlayAutomatically) {
  test::TestWorld w;
  w->BeginBuild();  // as a scene load does: fields first, then Awake
  ObjectHandle o = w.Create("Door");
  auto* anim = o->AddComponent<Animation>();
  anim->clips = {"Open", "Spin", "Broken"};
  // The three lists are matched by index and may be shorter than the clip list: "Broken" has no
  // length here and falls back to 0. Wrap names match in any case, and an unknown one falls back
  // to once.
  anim->lengths = {1.0f, 2.0f};
  anim->wrapModes = {"once", "Loop", "sideways"};
  anim->clip = "Spin";
  w->EndBuild();
  w.Frame(kFrame);
  ASSERT_EQ(anim->GetClipCount(), 3);
  EXPECT_EQ(anim->GetState("Spin")->wrapMode(), WrapMode::kLoop);
  EXPECT_EQ(anim->GetState("Broken")->wrapMode(), WrapMode::kOnce);
  EXPECT_FLOAT_EQ(anim->GetState("Broken")->length(), 0.0f);
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  EXPECT_TRUE(log::Contains("Animation: clip 'Broken' on Door has no valid length, using 0"));
  EXPECT_TRUE(log::Contains("Animation: unknown wrap mode 'sideways' on Door, using once"));
}

TEST(Animator, ParametersBySetAndGetOfTheirDeclaredKind) {
  test::TestWorld w;
  auto* a = w.Create("board")->AddComponent<Animator>();
  a->integers = {"board"};
  a->booleans = {"disp"};
  a->floats = {"blend"};
  a->triggers = {"pop"};

  a->SetInteger("board", 1);
  a->SetBool("disp", !a->GetBool("disp"));
  a->SetFloat("blend", 0.25f);
  a->SetTrigger("pop");
  EXPECT_EQ(a->GetInteger("board"), 1);
  EXPECT_TRUE(a->GetBool("disp"));
  EXPECT_FLOAT_EQ(a->GetFloat("blend"), 0.25f);
  EXPECT_TRUE(a->GetTrigger("pop"));
  a->ResetTrigger("pop");
  EXPECT_FALSE(a->GetTrigger("pop"));

  // A write of the wrong kind is logged and leaves the flag true.
  a->SetInteger("disp", 5);  // wrong kind
  EXPECT_TRUE(a->GetBool("disp"));
  EXPECT_EQ(a->GetInteger("missing"), 0);
  // Both the read above and this write miss the same name, yet only one line may be logged, so a
  // script asking every frame does not flood the log.
  a->SetInteger("missing", 3);
  int lines = 0;
  for (const LogLine& l : log::Captured())
    if (l.text == "Animator: no integer parameter 'missing' on board") ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(log::Contains("Animator: no integer parameter 'disp' on board"));
}

}  // namespace
}  // namespace pf
