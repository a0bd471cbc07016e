// The bridge as the app's host sees it: a real JVM with recording classes.
#include <jni.h>

#include <climits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/jni_host_bridge.h"
#include "app/parental_gate.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "tests/game_support/gate_answer.h"
#include "tests/support/engine_test.h"
#include "tests/support/touch.h"

namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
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

const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Calls a static String method of a recording class, as the test's own probe.
std::string callJavaString(const char* cls, const char* method) {
  jclass c = env->FindClass(cls);
  jmethodID m = env->GetStaticMethodID(c, method, "()Ljava/lang/String;");
  auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out = chars;
  env->ReleaseStringUTFChars(s, chars);
  env->DeleteLocalRef(s);
  env->DeleteLocalRef(c);
  return out;
}

void setHostHeight(const char* text) {
  jclass c = env->FindClass("com/frostfable/app/Adnixo");
  jmethodID m = env->GetStaticMethodID(c, "setHeight", "(Ljava/lang/String;)V");
  jstring s = text ? env->NewStringUTF(text) : nullptr;
  env->CallStaticVoidMethod(c, m, s);
  if (s) env->DeleteLocalRef(s);
  env->DeleteLocalRef(c);
}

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
    setHostBridge(std::make_unique<JniHostBridge>(vm));
    AdServiceClassName = "com/frostfable/app/Adnixo";
    AppActivityClassName = "com/frostfable/app/AppActivity";
    heightY = 768;
    adCalls();
    activityCalls();
  }
  void TearDown() override {
    ff::Director::shared().reset();
    setHostBridge(nullptr);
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
  EXPECT_EQ(activityCalls(), "popup1;");
  ff::test::tap(gateChoiceAt(rightChoice(*ParentalGate::current())));
  EXPECT_EQ(activityCalls(), "openURL(https://example.org/app);");
}

TEST_F(JniBridgeTest, BannerHeightTextIsReadAsADecimalNumber) {
  struct Case {
    const char* text;
    int height;
  } cases[] = {{"90", 90},
               {"   90", 90},
               {"", 0},
               {"abc", 0},
               {"12px", 12},
               {nullptr, 0},
               {"99999999999999999999", INT_MAX}};
  for (const Case& c : cases) {
    setHostHeight(c.text);
    EXPECT_EQ(Adnixo::getBannerHeight(), c.height) << (c.text ? c.text : "null");
  }
}

TEST_F(JniBridgeTest, ViewScaleLeavesRoomForTheBanner) {
  setHostHeight("90");
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 0.8828125f);
  setHostHeight("");
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
  setHostHeight("5000");
  EXPECT_GT(BridgeClass::scaleMyView(), 0.0f);
}

TEST_F(JniBridgeTest, MissingClassOrMethodDoesNothingAndLeavesNoPendingException) {
  AdServiceClassName = "com/frostfable/app/NoSuchService";
  Adnixo::showBannerAdsBottom();
  EXPECT_EQ(Adnixo::getBannerHeight(), 0);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(hostBridge()->callVoid("com/frostfable/app/AppActivity", "noSuchMethod", "()V"));
  EXPECT_FALSE(hostBridge()->callVoid("com/frostfable/app/AppActivity", "popup1", "(I)V"));
  EXPECT_FALSE(env->ExceptionCheck());
  BridgeClass::exitGame();
  EXPECT_EQ(activityCalls(), "popup1;");
}

}  // namespace
