// The bridge as the app's host sees it: the host services as static Java
// methods, on a real JVM with recording classes.
#include <jni.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/host_services.h"
#include "app/parental_gate.h"
#include "engine/base/event_log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "hosts/jni/jni_services.h"
#include "tests/game_support/gate_answer.h"
#include "tests/support/engine_test.h"
#include "tests/support/touch.h"

namespace {

// Starts one real Java virtual machine for the whole test program and checks that the native
// bridge calls end in the right static Java methods. The environment fills in these two globals
// before the first test runs. Each test then installs host services built on that machine, calls
// the bridge, and reads back as text what the recording Java classes noted.
JavaVM* vm = nullptr;
// A JNIEnv belongs to one thread, here the one that created the machine, so the helpers below must
// run on that thread.
JNIEnv* env = nullptr;

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Kept in a local because the option only points at its characters, which must last until the
    // machine is created.
    std::string classpath = std::string("-Djava.class.path=") + FF_TEST_CLASSPATH;
    JavaVMOption options[] = {{const_cast<char*>(classpath.c_str()), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
  }
};

// Registered during static initialisation, before the tests are run; GoogleTest owns the
// environment and deletes it.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Calls a static String method of a recording class, as the test's own probe.
std::string callJavaString(const char* cls, const char* method) {
  jclass c = env->FindClass(cls);
  jmethodID m = env->GetStaticMethodID(c, method, "()Ljava/lang/String;");
  auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out = chars;
  env->ReleaseStringUTFChars(s, chars);
  // The test thread never returns to Java, which would free local references by itself, so they
  // are dropped by hand.
  env->DeleteLocalRef(s);
  env->DeleteLocalRef(c);
  return out;
}

void setHostHeight(const char* text) {
  jclass c = env->FindClass("com/frostfable/app/Adnixo");
  jmethodID m = env->GetStaticMethodID(c, "setHeight", "(Ljava/lang/String;)V");
  // A null text is passed on as a Java null, and then there is no string reference to delete.
  jstring s = text ? env->NewStringUTF(text) : nullptr;
  env->CallStaticVoidMethod(c, m, s);
  if (s) env->DeleteLocalRef(s);
  env->DeleteLocalRef(c);
}

// Reading also empties the record, so each read shows only the calls since the last one.
std::string adCalls() {
  return callJavaString("com/frostfable/app/Adnixo", "takeCalls");
}
std::string activityCalls() {
  return callJavaString("com/frostfable/app/AppActivity", "takeCalls");
}

class JniBridgeTest : public ff::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setHostServices(jniHostServices(vm));
    // Set anew each time, because the class names are globals and a test may point them elsewhere.
    AdServiceClassName = "com/frostfable/app/Adnixo";
    AppActivityClassName = "com/frostfable/app/AppActivity";
    heightY = 768;
    // The results are thrown away: this clears calls left over from an earlier test.
    adCalls();
    activityCalls();
  }
  void TearDown() override {
    // The director lets go of its scenes while the host services are still in place.
    ff::Director::shared().reset();
    setHostServices({});
    EngineTest::TearDown();
  }
};

TEST_F(JniBridgeTest, EveryAdvertisingCallReachesTheHostMethodOfItsName) {
  Adnixo::showBannerAdsBottom();
  Adnixo::hideBannerAds();
  BridgeClass::admobFullAd();
  Adnixo::showRectangleBanner(4);
  Adnixo::hideRectangleBanner();
  EXPECT_EQ(adCalls(),
            "bannerAdBottom;hideBanner;interstitialAd;showRectangleBanner(4);rectangleBannerHide;");
}

TEST_F(JniBridgeTest, ExitAndStoreLinkGoToTheActivityTheLinkOnlyPastTheGate) {
  ff::Director::shared().runWithScene(ff::Scene::create());
  step(0.1);
  BridgeClass::exitGame();
  BridgeClass::openURL("https://example.org/app");
  step(0.5);
  // The exit call arrives at once, but the link is held behind the open gate until the right
  // answer is tapped.
  EXPECT_EQ(activityCalls(), "popup1;");
  ff::test::tap(gateChoiceAt(rightChoice(*ParentalGate::current())));
  EXPECT_EQ(activityCalls(), "openURL(https://example.org/app);");
}

// Leading spaces are skipped, reading stops at the first non-digit, text without a number or null
// gives 0, and a number too large is held at INT_MAX.
TEST_F(JniBridgeTest, BannerHeightTextIsReadAsADecimalNumber) {
  struct Case {
    const char* text;
    int height;
  } cases[] = {{"90", 90},   {"   90", 90}, {"", 0},      {"abc", 0},
               {"12px", 12}, {"-90", -90},  {nullptr, 0}, {"99999999999999999999", INT_MAX}};
  for (const Case& c : cases) {
    setHostHeight(c.text);
    EXPECT_EQ(Adnixo::getBannerHeight(), c.height) << (c.text ? c.text : "null");
  }
}

TEST_F(JniBridgeTest, ViewScaleLeavesRoomForTheBanner) {
  setHostHeight("90");
  // With a height of 768 the banner leaves 1 - 90 / 768 = 0.8828125.
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 0.8828125f);
  setHostHeight("");
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
  // Taller than the whole view: the plain formula would go below zero, but the scale has to stay
  // positive.
  setHostHeight("5000");
  EXPECT_GT(BridgeClass::scaleMyView(), 0.0f);
}

TEST_F(JniBridgeTest, MissingClassOrMethodDoesNothingAndLeavesNoPendingException) {
  std::vector<std::string> logged;
  const int listener = ff::events().addListener([&logged](const nlohmann::json& e) {
    if (e.value("ev", "") == "log") logged.push_back(e.value("text", ""));
  });
  AdServiceClassName = "com/frostfable/app/NoSuchService";
  Adnixo::showBannerAdsBottom();
  // Repeated to show that a second failure of the same method adds no log line.
  Adnixo::showBannerAdsBottom();
  EXPECT_EQ(Adnixo::getBannerHeight(), 0);
  EXPECT_FALSE(env->ExceptionCheck());
  const JavaStatics java(vm);
  EXPECT_FALSE(java.callVoid({&AppActivityClassName, "noSuchMethod", "()V"}));
  // The method exists, but not with an int parameter, so the signature counts as part of the
  // lookup.
  EXPECT_FALSE(java.callVoid({&AppActivityClassName, "popup1", "(I)V"}));
  EXPECT_FALSE(env->ExceptionCheck());
  // A good call still gets through after the failed ones and logs nothing.
  BridgeClass::exitGame();
  EXPECT_EQ(activityCalls(), "popup1;");
  // The callback refers to the local list, so it is removed before an assertion can end the test.
  ff::events().removeListener(listener);
  // One line for each missing method, however often it is called.
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_NE(logged[0].find("NoSuchService.bannerAdBottom()V"), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("NoSuchService.bannerHeight"), std::string::npos) << logged[1];
  EXPECT_NE(logged[2].find("AppActivity.noSuchMethod()V"), std::string::npos) << logged[2];
  EXPECT_NE(logged[3].find("AppActivity.popup1(I)V"), std::string::npos) << logged[3];
}

}  // namespace
