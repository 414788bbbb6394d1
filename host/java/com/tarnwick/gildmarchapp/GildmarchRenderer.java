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
    /** Whether every frame is drawn (the window shows each one). */
    public native void nativeSetDrawsEveryFrame(boolean draws);
    /** Fills the array (frame width × height, 0xAARRGGBB, rows from the top) with the last frame. */
    public native boolean nativeReadFrame(int[] pixels);
    /** Writes the last frame as PNG to the path (one the host was given). */
    public native boolean nativeSaveScreenshot(String path);
    /** Seconds per frame the game asks for. */
    public native float nativeAnimationInterval();
    /** True once the game has asked to end (the maintenance notice does). */
    public native boolean nativeIsEnded();
    /**
     * Waits up to the given seconds until every server request sent so far
     * has its answer queued for the next frame; false when time ran out.
     */
    public native boolean nativeWaitForNetwork(float seconds);
    /**
     * Lays the web view's pixels (width × height of them, 0xAARRGGBB, rows
     * from the top) over the game at (x, y) in frame pixels, above the scene
     * on every frame until replaced or removed.
     */
    public static native void nativeShowWebView(int x, int y, int width, int height, int[] pixels);
    public static native void nativeRemoveWebView();
}
