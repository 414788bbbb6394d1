package com.tarnwick.gildmarchapp;

/**
 * The renderer's side of the library: the entries the host calls on the
 * engine's main thread. Touch positions are frame pixels with y downwards.
 */
public final class GildmarchRenderer {
    /** Builds the engine and the game the first time; a later call keeps both. */
    public native boolean nativeInit(int width, int height);
    /** Tells the engine where the writable folder is (ends with "/"). */
    public native void nativeSetWritablePath(String folder);
    /** The assets folder the game's relative search paths stand on. */
    public native void nativeSetResourceRoot(String folder);
    /** Copies the engine's log lines to this file too. */
    public native void nativeSetLogFile(String path);
    /** One frame of the given length in seconds. */
    public native void nativeRender(float seconds);
    public native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
    public native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
    public native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public native void nativeInsertText(String text);
    public native void nativeDeleteBackward();
    public native void nativeKeyBack();
    public native void nativeOnPause();
    public native void nativeOnResume();
    /** True once the game has asked to end (the maintenance notice does). */
    public native boolean nativeIsEnded();
}
