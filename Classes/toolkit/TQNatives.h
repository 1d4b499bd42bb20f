#pragma once
// What the host activity calls back into the game: it is ready, an alert was answered, the back key. The Java
// host reaches these through the JNI natives of its class; the desktop and headless hosts call them directly.
// All of them run on the engine's main thread.

/// The host is ready: the intro layer of the running scene, if there is one, starts the launch.
void NativeJniStart();
/// An alert's positive button, with its tag, for the held alert delegate.
void NativeJniAlertDialogDone(int tag);
/// An alert's negative button, with its tag, for the held alert delegate.
void NativeJniAlertDialogCancel(int tag);
/// The device's back key.
void NativeJniOnBackPressed();
