package com.tarnwick.gildmarchapp;

/** Screen lock control; a desktop has none, so the state is recorded. */
public final class GUIHelper {
    private static boolean screenAlwaysOn = false;
    private static boolean sleepsForReal = false;

    private GUIHelper() {}

    public static synchronized void enableAlwaysScreenOn() {
        screenAlwaysOn = true;
        HostLog.event("screenOn", "on", true);
    }

    public static synchronized void disableAlwaysScreenOn() {
        screenAlwaysOn = false;
        HostLog.event("screenOn", "on", false);
    }

    public static synchronized boolean isScreenAlwaysOn() {
        return screenAlwaysOn;
    }

    /** Recorded; the windowed launcher also really pauses, a headless run never does. */
    public static void sleepForTime(float seconds) {
        HostLog.event("sleepForTime", "seconds", seconds);
        if (!sleepsForReal || !(seconds > 0f)) {
            return;
        }
        try {
            Thread.sleep((long) (Math.min(seconds, 60f) * 1000f));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    static synchronized void setSleepsForReal(boolean value) {
        sleepsForReal = value;
    }
}
