/*
 * Checks when a player's consent is asked for, how the outcome is reported and what carries over
 * into a later run. A run is played by a fixture that reloads the settings, builds the service in
 * a scene and keeps the form's answer callback, so that the test can act as the user. Control goes
 * from the update request through some frames to the consent or privacy form, and comes back
 * through a recorded reply once the test answers. Runs within a test share the saved settings,
 * which is how a second run sees the first one's answer.
 */
#include "Platform/Services/ConsentService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "Platform/CoreTestSupport.h"
#include "Platform/Io/Settings.h"
#include "Support/ScopedDataFolder.h"

namespace Platform::Services {
namespace {

// One run of the game: a consent service whose form the test answers.
struct GameRun : TestSupport::RuntimeFixture {
  ConsentService* service;
  int formsShown = 0;
  // Holds the callback of the form shown last. It is empty until the presenter has run, so it may
  // be called only after a form has come up.
  std::function<void(bool)> answer;

  explicit GameRun(ConsentRequirement requirement) {
    Io::Settings::Reload();  // what a new run finds on disk
    service = &scene->CreateObject("Consent").AddComponent<ConsentService>();
    service->requirement = requirement;
    service->formPresenter = [this](std::function<void(bool)> a) {
      ++formsShown;
      answer = std::move(a);
    };
  }

  struct Reply {
    int calls = 0;
    bool onWorker = false;
    std::optional<ConsentError> error;
  };
  // The callback writes through a reference, so the reply must outlive any call still to come. The
  // thread that calls Into counts as the main one; a call from another sets onWorker.
  ConsentService::Callback Into(Reply& reply) {
    const auto main = std::this_thread::get_id();
    return [&reply, main](std::optional<ConsentError> error) {
      ++reply.calls;
      reply.onWorker = std::this_thread::get_id() != main;
      reply.error = std::move(error);
    };
  }

  // The start-up flow: update, then the form when required. The replies
  // live with the run, as the callbacks keep them.
  Reply update, form;
  // Returns the member itself, not a copy, so a caller can go on watching a reply that has not
  // come yet.
  Reply& Start() {
    service->RequestConsentInfoUpdate(Into(update));
    Frames(30);
    EXPECT_EQ(update.calls, 1);
    EXPECT_TRUE(update.onWorker);
    EXPECT_FALSE(update.error);
    service->LoadAndShowConsentFormIfRequired(Into(form));
    Frames(2);
    return form;
  }
};

class ConsentServiceTest : public ::testing::Test {
 protected:
  TestSupport::ScopedDataFolder folder;
};

TEST_F(ConsentServiceTest, WithoutTheRequirementAdvertsAreAllowedAndNothingIsAsked) {
  GameRun run(ConsentRequirement::NotRequired);
  EXPECT_TRUE(run.service->CanRequestAds());
  EXPECT_EQ(run.service->PrivacyOptionsRequirementStatus(), PrivacyOptionsRequirement::Unknown);
  const auto form = run.Start();
  EXPECT_EQ(form.calls, 1);
  EXPECT_FALSE(form.error);
  EXPECT_EQ(run.formsShown, 0);
  EXPECT_EQ(run.service->PrivacyOptionsRequirementStatus(), PrivacyOptionsRequirement::NotRequired);
}

TEST_F(ConsentServiceTest, TheFormIsAskedOnceAndItsAnswerHoldsInLaterRuns) {
  for (const bool allow : {true, false}) {
    SCOPED_TRACE(allow);
    // Without this wipe the answer stored in the pass for true would still be there when false is
    // tried, and no form would come up.
    Io::Settings::DeleteAll();
    Io::Settings::Save();
    {
      GameRun first(ConsentRequirement::Required);
      EXPECT_FALSE(first.service->CanRequestAds());
      // Taken by reference because the count rises from 0 to 2 after Start has returned; a copy
      // would stay at 0.
      GameRun::Reply& form = first.Start();
      ASSERT_EQ(first.formsShown, 1);
      EXPECT_TRUE(first.service->FormShowing());
      first.Frames(30);
      EXPECT_EQ(form.calls, 0);  // the callback waits for the answer

      ConsentService::Callback into = first.Into(form);
      first.service->LoadAndShowConsentFormIfRequired(into);  // a second ask while it is up
      first.answer(allow);
      first.answer(!allow);  // only the first answer counts
      first.Frames(2);
      // One form serves both requests: the callback from Start and the second one write to the
      // same reply, hence 2.
      EXPECT_EQ(form.calls, 2);
      EXPECT_FALSE(form.error);
      EXPECT_EQ(first.service->CanRequestAds(), allow);
      EXPECT_EQ(first.service->PrivacyOptionsRequirementStatus(), PrivacyOptionsRequirement::Required);
    }
    GameRun second(ConsentRequirement::Required);
    EXPECT_EQ(second.service->CanRequestAds(), allow);  // before any update
    const auto form = second.Start();
    EXPECT_EQ(form.calls, 1);
    // A stored answer, a refusal included, spares the user the form, yet the callback still comes
    // once.
    EXPECT_EQ(second.formsShown, 0);
  }
}

TEST_F(ConsentServiceTest, ThePrivacyOptionsFormChangesTheAnswer) {
  GameRun run(ConsentRequirement::Required);
  run.Start();
  run.answer(true);
  run.Frames(2);
  GameRun::Reply privacy;
  run.service->ShowPrivacyOptionsForm(run.Into(privacy));
  // Start showed the first form. The privacy request shows another although an answer is already
  // stored.
  ASSERT_EQ(run.formsShown, 2);
  run.answer(false);
  run.Frames(2);
  EXPECT_EQ(privacy.calls, 1);
  EXPECT_FALSE(run.service->CanRequestAds());
  // An empty optional does not equal false, so this also proves that the refusal was stored.
  EXPECT_EQ(ConsentService::StoredAnswer(), false);

  // Asked for without a callback, as one who ignores the outcome does.
  run.service->ShowPrivacyOptionsForm({});
  ASSERT_EQ(run.formsShown, 3);
  run.answer(true);
  run.Frames(2);
  EXPECT_EQ(ConsentService::StoredAnswer(), true);
}

TEST_F(ConsentServiceTest, AskingOutOfOrderFailsWithoutShowingAnything) {
  struct Case {
    const char* name;
    ConsentRequirement requirement;
    bool update;
    bool presenter;
    bool privacy;  // the privacy form rather than the consent form
  };
  // Each row takes away one thing the request needs: the update, the presenter, or the requirement
  // itself.
  const Case cases[] = {
      {"form before the update", ConsentRequirement::Required, false, true, false},
      {"no form to show", ConsentRequirement::Required, true, false, false},
      {"privacy form before the update", ConsentRequirement::Required, false, true, true},
      {"privacy form where none is required", ConsentRequirement::NotRequired, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Io::Settings::DeleteAll();
    Io::Settings::Save();
    GameRun run(c.requirement);
    if (!c.presenter) run.service->formPresenter = nullptr;
    if (c.update) {
      run.service->RequestConsentInfoUpdate({});
      run.Frames(30);
    }
    GameRun::Reply reply;
    if (c.privacy)
      run.service->ShowPrivacyOptionsForm(run.Into(reply));
    else
      run.service->LoadAndShowConsentFormIfRequired(run.Into(reply));
    run.Frames(2);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_TRUE(reply.error);
    EXPECT_EQ(run.formsShown, 0);
    // A failed request must leave no answer behind, or the next run would take it for the user's
    // choice.
    EXPECT_EQ(ConsentService::StoredAnswer(), std::nullopt);
  }
}

TEST_F(ConsentServiceTest, AnUnknownStoredAnswerAsksAgain) {
  Io::Settings::SetString(ConsentService::kStorageKey, "maybe");
  // The run reloads the settings as it is built, so the string has to be saved before that.
  Io::Settings::Save();
  GameRun run(ConsentRequirement::Required);
  EXPECT_FALSE(run.service->CanRequestAds());
  run.Start();
  EXPECT_EQ(run.formsShown, 1);
}

TEST(ConsentRequirementTest, Names) {
  EXPECT_EQ(ParseConsentRequirement("required"), ConsentRequirement::Required);
  EXPECT_EQ(ParseConsentRequirement("not-required"), ConsentRequirement::NotRequired);
  // Matching is case-sensitive, and a name that does not match gives an empty optional, not a
  // default.
  EXPECT_EQ(ParseConsentRequirement("Required"), std::nullopt);
}

}  // namespace
}  // namespace Platform::Services
