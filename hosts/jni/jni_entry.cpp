// The entry the host's platform layer calls when it loads the library: it
// installs the JNI bridge and creates the application object.
#include <jni.h>

#include <memory>

#include "app/app_delegate.h"
#include "app/jni_host_bridge.h"

extern "C" JNIEXPORT void JNICALL Java_com_frostfable_app_AppActivity_nativeInit(JNIEnv* env,
                                                                                 jclass) {
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) == JNI_OK) setHostBridge(std::make_unique<JniHostBridge>(vm));
  ffNativeInit(env);
}
