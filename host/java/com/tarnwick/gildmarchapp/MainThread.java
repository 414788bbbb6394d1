package com.tarnwick.gildmarchapp;

import java.util.ArrayDeque;

/**
 * Work that must reach the library on the engine's main thread. Services
 * post their answers here; the frame loop runs them between frames, so a
 * callback never arrives inside a call into the host.
 */
public final class MainThread {
    private static final ArrayDeque<Runnable> pending = new ArrayDeque<>();

    private MainThread() {}

    public static synchronized void post(Runnable task) {
        pending.add(task);
    }

    /**
     * Runs every task posted so far, in order, and answers how many ran. A task
     * that throws (for example a callback the loaded library does not export)
     * is logged and skipped.
     */
    public static int runPending() {
        int ran = 0;
        while (true) {
            Runnable task;
            synchronized (MainThread.class) {
                task = pending.poll();
            }
            if (task == null) {
                return ran;
            }
            try {
                task.run();
            } catch (Throwable t) {
                HostLog.line("main-thread task failed: " + t);
            }
            ran++;
        }
    }

    public static synchronized int pendingCount() {
        return pending.size();
    }
}
