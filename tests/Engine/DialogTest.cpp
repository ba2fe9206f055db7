/*
 * Checks how dialogs slide in and out, share one backdrop and block play. The fixture puts two
 * dialogs and a backdrop on a canvas, and the tests step time in frames and look at the state
 * between steps. The backdrop counts the dialogs using it and goes away only when the count is
 * back at 0. The slide is set longer than the fade, so the moment the fade starts can be seen.
 */
#include <gtest/gtest.h>

#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/UiTestSupport.h"
#include "Scripts/Engine/Dialog/BaseDialog.h"
#include "Scripts/Engine/Dialog/DialogBackdrop.h"
#include "Scripts/Engine/GameEngine.h"

using namespace Platform;
using Engine::Dialog::BaseDialog;
using Engine::Dialog::DialogBackdrop;

namespace {

// Adds nothing, so the tests see the behaviour of BaseDialog alone.
class TestDialog : public BaseDialog {};

// A backdrop and two dialogs on a canvas, with the application root.
struct DialogFixture : TestSupport::UiFixture {
  Engine::GameEngine* engine;
  DialogBackdrop* backdrop;
  Widgets::Image* dim;
  TestDialog* first;
  TestDialog* second;

  DialogFixture() {
    engine = &scene->CreateObject("GameEngine").AddComponent<Engine::GameEngine>();
    engine->SetEnabled(false);  // only its flags are read here; no scenes to open
    Object& b = AddFull(*canvasObject, "DialogBackdrop").GetObject();
    dim = &b.AddComponent<Widgets::Image>(Color{0, 0, 0, 0});
    backdrop = &b.AddComponent<DialogBackdrop>();
    backdrop->showDuration = 0.3f;
    b.SetActive(false);
    first = &AddDialog("First");
    second = &AddDialog("Second");
    Frames(1);
  }

  // Leaves the dialog inactive until Show, as the backdrop is. Its 0.5 s slide is longer than the
  // backdrop's 0.3 s fade.
  TestDialog& AddDialog(const std::string& name) {
    Object& o = AddFull(*canvasObject, name).GetObject();
    auto& dialog = o.AddComponent<TestDialog>();
    dialog.dialogBackdrop = backdrop;
    dialog.showDuration = 0.5f;
    o.SetActive(false);
    return dialog;
  }

  bool BackdropShown() const { return backdrop->GetObject().ActiveSelf(); }
  // Turns seconds into frames at 60 a second; the 0.5 rounds to the nearest, so 0.35 s is 21
  // frames even if the product falls just short.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST(Dialogs, TwoDialogsShareOneFadeOfTheBackdropAndEachCloseUnblocksPlay) {
  DialogFixture f;
  f.first->Show();
  // 6 frames into a fade of 18, so the backdrop is only partly visible when the second dialog
  // opens.
  f.Seconds(0.1);
  const float midFade = f.dim->GetColor().a;
  f.second->Show();  // over the first: no new fade from transparent
  f.Frames(1);
  EXPECT_GE(f.dim->GetColor().a, midFade);
  EXPECT_EQ(f.backdrop->ShowCount(), 2);
  EXPECT_TRUE(f.engine->GamePlayBlocked);

  f.second->Close();
  f.Seconds(1);
  EXPECT_FALSE(f.second->visible);
  EXPECT_FALSE(f.second->GetObject().ActiveSelf());
  EXPECT_TRUE(f.BackdropShown()) << "the first dialog still uses it";
  EXPECT_FLOAT_EQ(f.dim->GetColor().a, f.backdrop->visibleColor.a);
  // Cleared by any dialog that finishes closing, though one is still open.
  EXPECT_FALSE(f.engine->GamePlayBlocked);

  f.first->Close();
  f.Seconds(1);
  EXPECT_FALSE(f.BackdropShown());
  EXPECT_EQ(f.backdrop->ShowCount(), 0);
}

TEST(Dialogs, TheBackdropFadesOutWhenTheLongerSlideHasThatMuchLeft) {
  DialogFixture f;  // slide 0.5 s, fade 0.3 s: the fade starts 0.2 s in
  f.first->Show();
  f.Seconds(1);
  f.first->Close();
  // 12 frames bring the slide to the moment the fade is due, with the colour still unchanged; the
  // two frames after it show the fade under way.
  f.Seconds(0.2);
  EXPECT_FLOAT_EQ(f.dim->GetColor().a, f.backdrop->visibleColor.a);
  f.Frames(2);
  EXPECT_LT(f.dim->GetColor().a, f.backdrop->visibleColor.a);
  EXPECT_TRUE(f.first->visible) << "still sliding out";
  // Together with the steps before, this is about 0.58 s, past the end of the 0.5 s slide.
  f.Seconds(0.35);
  EXPECT_FALSE(f.first->visible);
  EXPECT_FALSE(f.BackdropShown());
}

TEST(Dialogs, ATapOnTheBackdropClosesOnlyADialogThatAllowsIt) {
  for (const bool closeable : {false, true}) {
    SCOPED_TRACE(closeable);
    DialogFixture f;
    f.first->closeableOnBackdrop = closeable;
    f.first->Show();
    f.Seconds(1);
    // The dialog's own rectangle takes no taps; the backdrop under it does.
    f.Tap({500, 1000});
    f.Seconds(1);
    EXPECT_EQ(f.first->visible, !closeable);
    EXPECT_EQ(f.BackdropShown(), !closeable);
  }
}

TEST(Dialogs, ASecondCloseIsIgnoredAndAShowDuringTheCloseKeepsTheDialogOpen) {
  DialogFixture f;
  f.first->Show();
  f.Seconds(1);
  f.first->Close();
  // 0.05 s into the close, well before the backdrop would start to fade at 0.2 s.
  f.Frames(3);
  f.first->Close();
  EXPECT_TRUE(f.first->closing);
  f.first->Show();  // before the backdrop was let go
  f.Seconds(1);
  EXPECT_TRUE(f.first->visible);
  EXPECT_TRUE(f.first->GetObject().ActiveSelf());
  // The interrupted close and the new Show leave a single use, so the count neither grew to 2 nor
  // fell to 0.
  EXPECT_EQ(f.backdrop->ShowCount(), 1);
  EXPECT_TRUE(f.engine->GamePlayBlocked);
  const Widgets::UiRect& rect = *f.first->GetComponent<Widgets::UiRect>();
  // Anchors from 0 to 1 mean the dialog is back in its full place and not stuck partway through
  // the slide.
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 0);
  EXPECT_FLOAT_EQ(rect.anchorMax.y, 1);
  // A normal close afterwards must still release the backdrop completely.
  f.first->Close();
  f.Seconds(1);
  EXPECT_EQ(f.backdrop->ShowCount(), 0);
  EXPECT_FALSE(f.BackdropShown());
}

}  // namespace
