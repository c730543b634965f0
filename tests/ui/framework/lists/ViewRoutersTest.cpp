/*
 * Drives the view base, the page and popup routers and the resource provider through their stacks,
 * fades, sibling order and released handles. SetUp builds templates under an inactive holder and
 * serves them from a scripted provider, so a load can succeed at once, fail or stay pending. Views
 * write their hook calls to one journal shared by the whole file, which SetUp clears so that a
 * test reads just its own entries. The usual order is to start a task, step the frames that its
 * transition needs, and then pass it to Done, which also brings a stored failure to the surface.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "tests/ui/framework/lists/ListFixture.h"
#include "ui/framework/views/FadeTransition.h"
#include "ui/framework/views/PageRouter.h"
#include "ui/framework/views/PopupRouter.h"
#include "ui/framework/views/ResourcesAssetProvider.h"

using eng::Task;

namespace {

std::vector<std::string> journal;

// A view that writes its hooks and payload into the journal.
class JournalView : public UIView, public IPayloadReceiver<int> {
 public:
  // The " late" suffix records that the view was already initialised when the payload came. An
  // entry such as "A(Clone).Setup(7)" without it therefore proves the order of the two calls.
  void Setup(int payload) override {
    journal.push_back(name() + ".Setup(" + std::to_string(payload) + ")" + (IsInitialized() ? " late" : ""));
  }
  static void Fields(eng::FieldTable<JournalView>& t) { t.Base<UIView>(); }

 protected:
  void OnInitialize() override { journal.push_back(name() + ".OnInitialize"); }
  void OnDidEnter() override { journal.push_back(name() + ".OnDidEnter"); }
  void OnDidExit() override { journal.push_back(name() + ".OnDidExit"); }

 private:
  // Read from the game object on every call, so a view made from a template signs as "A(Clone)"
  // and not as "A".
  std::string name() const { return gameObject()->name(); }
};

// Templates built in the test; a key can be held pending or made to fail.
class ScriptedProvider : public IUIAssetProvider {
 public:
  std::map<std::string, eng::Ref<eng::GameObject>> templates;
  // An entry here wins over templates: the load gets this source's unfinished task, and the test
  // completes it later with TrySetResult.
  std::map<std::string, eng::TaskCompletionSource<UIAssetHandle<eng::GameObject>>> held;
  // Template names in the order of release, with "-" standing for a handle that carried no asset.
  std::vector<std::string> released;

  // Unless the key is held, the task returned is already finished, with a result or with a
  // failure, so no frame has to pass for the load. The cancellation token is ignored.
  Task<UIAssetHandle<eng::GameObject>> LoadObjectAsync(std::string key, eng::CancellationToken) override {
    if (auto h = held.find(key); h != held.end()) return h->second.GetTask();
    eng::TaskCompletionSource<UIAssetHandle<eng::GameObject>> now;
    auto it = templates.find(key);
    if (it == templates.end()) {
      // The failure is stored in the task and not thrown here, so the router meets it when it
      // takes the result. The text comes from ResourcesAssetProvider, which makes both providers
      // fail alike.
      now.TrySetException(std::make_exception_ptr(std::runtime_error(ResourcesAssetProvider::MissingMessage(key))));
    } else {
      UIAssetHandle<eng::GameObject> h;
      h.Asset = it->second;
      now.TrySetResult(h);
    }
    return now.GetTask();
  }
  // The copy goes under the given parent and so leaves the inactive holder. It is also switched on
  // itself, whatever the template's own flag says.
  eng::GameObject* InstantiateObject(eng::GameObject* tpl, eng::Transform* parent) override {
    eng::Ref<eng::GameObject> copy = eng::Instantiate(tpl, parent);
    if (copy) copy->SetActive(true);
    return copy.Get();
  }
  // The handle holds the template, not the instance, so the list reads "B" and not "B(Clone)".
  void ReleaseObject(UIAssetHandle<eng::GameObject> h) override {
    released.push_back(h.Asset ? h.Asset->name() : "-");
  }
};

class ViewRoutersTest : public lists_test::ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    // The fades are waited for in steps of 0.05: Step(8) covers 0.4 and Step(10) covers 0.5, which
    // must be longer than the fade.
    RestartWithStep(0.05f);
    eng::RegisterComponent<JournalView>("TestJournalView");
    journal.clear();
    provider = std::make_shared<ScriptedProvider>();
    holder = Node("Templates", canvas);
    // Switched off before any template is added beneath it, so the templates are inactive in the
    // hierarchy from the start.
    holder->SetActive(false);
    for (const char* key : {"A", "B", "C"}) {
      eng::GameObject* go = Node(key, holder);
      // The canvas and its group go on before the view, and the tests read both: a sleeping page
      // has its canvas disabled, and fades show in the group's alpha.
      go->AddComponent<eng::Canvas>();
      go->AddComponent<eng::CanvasGroup>();
      go->AddComponent<JournalView>();
      provider->templates[key] = go;
    }
    provider->templates["Plain"] = Node("Plain", holder);  // no view on it
    fade = std::make_shared<FadeTransition>();
  }
  // ASSERT_TRUE leaves this helper but not the calling test, so an unfinished task is reported and
  // the test carries on. GetResult then rethrows what a failed task stored, so that a failure
  // cannot pass for completion.
  template <typename T>
  static void Done(const Task<T>& t) {
    ASSERT_TRUE(t.IsCompleted());
    t.GetResult();
  }
  eng::CanvasGroup* Group(const ViewRecord& r) { return r.View->CanvasGroup(); }

  // Shared with the router under test, so a test can hold a load or read the releases while the
  // router works.
  std::shared_ptr<ScriptedProvider> provider;
  eng::GameObject* holder = nullptr;
  std::shared_ptr<FadeTransition> fade;
};

// Uses the view without a router. With no transition, entering and leaving finish inside the call,
// which is why Done follows with no step between; the fades further down need frames.
TEST_F(ViewRoutersTest, ViewBaseInitialisesOnceAndRunsItsHooksWithOrWithoutATransition) {
  eng::GameObject* go = Node("V", canvas);
  go->AddComponent<eng::CanvasGroup>();
  JournalView* v = go->AddComponent<JournalView>().Get();
  v->Initialize();
  // The second call must do nothing: the journal at the end has a single OnInitialize.
  v->Initialize();
  // Initialize stretches the view over its parent, with anchors from (0, 0) to (1, 1).
  EXPECT_EQ(Rect(go)->anchorMin(), eng::Vector2(0, 0));
  EXPECT_EQ(Rect(go)->anchorMax(), eng::Vector2(1, 1));
  Task<void> enter = v->EnterAsync(nullptr, true);
  Done(enter);
  EXPECT_EQ(v->CanvasGroup()->alpha(), 1.f);
  Task<void> exit = v->ExitAsync(nullptr, true);
  Done(exit);
  EXPECT_EQ(v->CanvasGroup()->alpha(), 0.f);
  EXPECT_FALSE(v->CanvasGroup()->interactable());

  // A fade into a view already fully visible starts from 0.
  v->CanvasGroup()->SetAlpha(1.f);
  Task<void> fadeIn = v->EnterAsync(fade, true);
  EXPECT_EQ(v->CanvasGroup()->alpha(), 0.f);
  // Input stays off until the fade is over, so a view that is still fading in cannot be used.
  EXPECT_FALSE(v->CanvasGroup()->interactable());
  Step(8);
  Done(fadeIn);
  EXPECT_EQ(v->CanvasGroup()->alpha(), 1.f);
  EXPECT_TRUE(v->CanvasGroup()->interactable());

  // Sleeping and waking are not mirror images. Sleep also clears interactable, which was true a
  // moment ago, and WakeUp gives back the raycasts alone, so a woken view takes no input until it
  // is entered again.
  v->Sleep();
  EXPECT_FALSE(v->CanvasGroup()->blocksRaycasts());
  v->WakeUp();
  EXPECT_TRUE(v->CanvasGroup()->blocksRaycasts());
  EXPECT_FALSE(v->CanvasGroup()->interactable()) << "waking leaves interactable to the enter";

  Task<void> dying = v->EnterAsync(fade, true);
  // Two steps leave the fade unfinished, so the object is destroyed while its task is pending. The
  // step afterwards lets the fade notice, and the task must end as canceled instead of waiting
  // forever.
  Step(2);
  eng::Object::DestroyImmediate(go);
  Step();
  EXPECT_EQ(dying.Status(), eng::TaskStatus::Canceled);
  // The first OnDidEnter belongs to the enter without a transition and the second to the completed
  // fade. No Setup appears because no payload was sent.
  const std::vector<std::string> expected = {"V.OnInitialize", "V.OnDidEnter", "V.OnDidExit", "V.OnDidEnter"};
  EXPECT_EQ(journal, expected) << "no OnDidEnter for the view destroyed during its fade";
}

TEST_F(ViewRoutersTest, PageRouterCoversAndReturnsOneOperationAtATime) {
  PageRouter* router = Node("Pages", canvas)->AddComponent<PageRouter>().Get();
  router->Initialize(provider);
  Task<void> root = router->PushAsync("A", fade);
  // The router is still busy with "A", so this request is dropped and not queued: ten steps later
  // the stack holds one page.
  Task<void> dropped = router->PushAsync("B", fade);
  EXPECT_TRUE(dropped.IsCompleted()) << "a second push in the same frame completes at once";
  Step(10);
  Done(root);
  ASSERT_EQ(router->Stack().size(), 1u);
  Task<void> none = router->PopAsync();
  Done(none);
  EXPECT_EQ(router->Stack().size(), 1u) << "the root page is never popped";

  Task<void> second = router->PushAsync("B", fade);
  Step(10);
  Done(second);
  ASSERT_EQ(router->Stack().size(), 2u);
  // Index 0 is the bottom of the stack and the last entry is the page on top.
  UIView* a = router->Stack()[0].View.Get();
  UIView* b = router->Stack()[1].View.Get();
  EXPECT_EQ(b->ViewId, "B");
  EXPECT_FALSE(a->gameObject()->GetComponent<eng::Canvas>()->enabled()) << "the covered page sleeps";
  EXPECT_GT(b->transform()->GetSiblingIndex(), a->transform()->GetSiblingIndex());

  Task<void> back = router->PopAsync(fade);
  // Checked before any step: the page below must be awake within the call itself, so that it is
  // already there while the top page fades away.
  EXPECT_TRUE(a->gameObject()->GetComponent<eng::Canvas>()->enabled()) << "woken first";
  Step(10);
  Done(back);
  EXPECT_EQ(router->Stack().size(), 1u);
  // A pop gives back the handle of the page it removes, while the page that stays keeps its own.
  EXPECT_EQ(provider->released, std::vector<std::string>({"B"}));
  // Waking alone would leave this false, so the pop must also have entered the uncovered page.
  EXPECT_TRUE(a->CanvasGroup()->interactable());
}

// A failure has to reach the caller and also end the transition. If the router stayed in its
// transitioning state, the last push would be dropped as a completed task and the stack would stay
// empty.
TEST_F(ViewRoutersTest, AFailedPushLeavesTheRouterUsable) {
  PageRouter* router = Node("Pages", canvas)->AddComponent<PageRouter>().Get();
  router->Initialize(provider);
  Task<void> missing = router->PushAsync("Nope");
  ASSERT_TRUE(missing.IsCompleted());
  try {
    missing.GetResult();
    ADD_FAILURE() << "a missing key must fail";
  } catch (const std::runtime_error& e) {
    // The message is spelled out instead of taken from MissingMessage, so a change to its wording
    // is noticed here.
    EXPECT_EQ(std::string(e.what()), "[UI Core] Không tìm thấy Asset với key: Nope");
  }
  EXPECT_FALSE(router->IsTransitioning());
  Task<void> plain = router->PushAsync("Plain");
  EXPECT_THROW(plain.GetResult(), std::runtime_error) << "a template without a view";
  EXPECT_FALSE(router->IsTransitioning());
  EXPECT_EQ(provider->released, std::vector<std::string>({"-"})) << "the empty handle went back";
  Task<void> ok = router->PushAsync("A");
  Step(2);
  Done(ok);
  EXPECT_EQ(router->Stack().size(), 1u);
}

TEST_F(ViewRoutersTest, PopupRouterKeepsTheBackdropUnderTheTopPopup) {
  eng::GameObject* container = Node("Popups", canvas);
  eng::GameObject* backdropGo = Node("Backdrop", container);
  eng::Image* backdrop = backdropGo->AddComponent<eng::Image>().Get();
  backdropGo->AddComponent<eng::Button>();
  PopupRouter* router = container->AddComponent<PopupRouter>().Get();
  // Both references are set before Initialize, which already uses the backdrop: it is hidden
  // straight afterwards.
  router->_container = Rect(container);
  router->_backdrop = backdrop;
  router->Initialize(provider);
  EXPECT_FALSE(backdropGo->activeSelf());

  // Indexing the map inserts a fresh completion source, and that alone is enough to keep the load
  // of "A" pending.
  provider->held["A"];
  Task<void> first = router->PushAsync<int>("A", 7, fade);
  // The first push is still waiting for its asset, and that already counts as busy, so this one is
  // dropped.
  Task<void> ignored = router->PushAsync("B");
  EXPECT_TRUE(ignored.IsCompleted());
  UIAssetHandle<eng::GameObject> h;
  h.Asset = provider->templates["A"];
  // The source is completed before the map is cleared. In the other order the push would wait on a
  // source that is gone, and indexing would create a new one that nobody awaits.
  provider->held["A"].TrySetResult(h);
  provider->held.clear();
  Step();
  // A tap on the backdrop while the popup still enters is dropped.
  backdropGo->GetComponent<eng::Button>()->onClick.Invoke();
  Step(10);
  Done(first);
  // Had the tap been obeyed, the popup would be closed by now and the stack empty.
  ASSERT_EQ(router->Stack().size(), 1u);
  EXPECT_EQ(router->Stack()[0].View->ViewId, "A");
  EXPECT_NEAR(backdrop->color().a, 0.7f, 1e-4f);
  EXPECT_EQ(journal.front(), "A(Clone).Setup(7)") << "the payload arrives before OnInitialize";

  Task<void> second = router->PushAsync("B");
  Step(10);
  Done(second);
  ASSERT_EQ(router->Stack().size(), 2u);
  UIView* a = router->Stack()[0].View.Get();
  UIView* b = router->Stack()[1].View.Get();
  EXPECT_EQ(b->ViewId, "") << "the payload-free push leaves ViewId empty";
  // The backdrop moves up with each new popup and takes the place directly below it, so it now
  // lies over the older popup as well.
  EXPECT_EQ(backdropGo->transform()->GetSiblingIndex(), b->transform()->GetSiblingIndex() - 1);
  EXPECT_GT(backdropGo->transform()->GetSiblingIndex(), a->transform()->GetSiblingIndex());
  // Unlike a covered page, a covered popup is not put to sleep; the backdrop in front of it does
  // the separating.
  EXPECT_TRUE(a->CanvasGroup()->interactable()) << "older popups stay as they are";

  backdropGo->GetComponent<eng::Button>()->onClick.Invoke();  // closes the top popup
  // A click hands back no task to wait for, so the test steps and then looks at the stack.
  Step(10);
  ASSERT_EQ(router->Stack().size(), 1u);
  // With one popup left, the backdrop drops back beneath it and keeps its full alpha of 0.7, since
  // it fades only with the last popup.
  EXPECT_EQ(backdropGo->transform()->GetSiblingIndex(), a->transform()->GetSiblingIndex() - 1);
  EXPECT_TRUE(backdropGo->activeSelf());
  EXPECT_NEAR(backdrop->color().a, 0.7f, 1e-4f);

  // The last pop fades the backdrop out; a push right after it is not hidden by that fade.
  Task<void> last = router->PopAsync();
  // Done comes without a step because the pop does not wait for the backdrop's fade. That is what
  // lets the next push overlap it.
  Done(last);
  EXPECT_TRUE(router->Stack().empty());
  Task<void> again = router->PushAsync("C");
  Step(10);
  Done(again);
  EXPECT_TRUE(backdropGo->activeSelf());
  EXPECT_NEAR(backdrop->color().a, 0.7f, 1e-4f);

  Task<void> close = router->PopAsync();
  // This time nothing is pushed, so the backdrop's fade can run to its end.
  Step(10);
  Done(close);
  EXPECT_FALSE(backdropGo->activeSelf()) << "faded out and hidden";
  // Handles go back in the order of the pops: B by the click, A by the pop without a step, C by
  // the last one.
  const std::vector<std::string> expected = {"B", "A", "C"};
  EXPECT_EQ(provider->released, expected);
}

TEST_F(ViewRoutersTest, ResourcesProviderFailsForKeysOutsideTheTemplates) {
  ResourcesAssetProvider resources;
  // Besides an unknown name there are a path that climbs out of the folder and an absolute path.
  // All must end in the same missing-asset error as any other key that is not found.
  for (const char* key : {"no/such/view", "../secrets", "/etc/passwd", ""}) {
    Task<UIAssetHandle<UIView>> t = resources.LoadAsync<UIView>(key, {});
    // The file is read on a worker: give it real time, not only frames.
    for (int i = 0; i < 2000 && !t.IsCompleted(); ++i) {
      // Step moves the frames on while the sleep lets the worker run. The limit of 2000 rounds, at
      // least two seconds, turns a load that hangs into a failed test.
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(t.IsCompleted()) << key;
    try {
      t.GetResult();
      ADD_FAILURE() << key;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "[UI Core] Không tìm thấy Asset với key: " + std::string(key));
    }
  }
}

}  // namespace
