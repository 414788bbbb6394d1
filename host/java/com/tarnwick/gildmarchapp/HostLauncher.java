package com.tarnwick.gildmarchapp;

import java.awt.AWTError;
import java.awt.HeadlessException;
import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import org.pelmor.utilities.JTWebView;

/**
 * The desktop host: loads the game library, starts the renderer with the
 * frame size of the settings and drives frames, replaying an input script.
 *
 *   HostLauncher --library PATH [--settings FILE] [--headless | --window] [--frames N]
 *                [--frame-size WxH] [--script FILE] [--log FILE] [--assets FOLDER]
 *                [--screenshot FRAME:FILE]...
 *
 * Paced runs go at the game's animation interval until --frames is reached
 * (or forever); --window shows every frame in a window (closing it ends the
 * run); headless runs go as fast as possible and need --frames, waiting
 * before each frame only for the answers to the game's server requests.
 * --screenshot writes the picture after that frame as PNG (repeatable).
 */
public final class HostLauncher {
    private static final float DEFAULT_FRAME_SECONDS = 1f / 30f;
    /** Longer than a transfer may take (10 s to connect, 30 s to answer). */
    private static final float NETWORK_WAIT_SECONDS = 45f;
    /** A phone this many points wide lays web pages out at one device pixel a page pixel. */
    private static final int PHONE_POINTS_WIDE = 320;

    /** A frame to keep as a picture. */
    static final class Screenshot {
        final int frame;
        final String path;

        Screenshot(int frame, String path) {
            this.frame = frame;
            this.path = path;
        }
    }

    private String library = "";
    private String settings = "";
    private String script = "";
    private String frameSize = "";
    private String logFile = "";
    private boolean headless = false;
    private boolean window = false;
    private int frames = -1;
    private final List<Screenshot> screenshots = new ArrayList<>();
    private float frameSeconds = DEFAULT_FRAME_SECONDS;

    public static void main(String[] args) {
        System.exit(new HostLauncher().run(args));
    }

    int run(String[] args) {
        if (!parse(args)) {
            usage();
            return 2;
        }
        if (!settings.isEmpty() && !HostSettings.load(settings)) {
            return 2;
        }
        int[] size = frameSize();
        if (size == null) {
            HostLog.line("frame size must be WIDTHxHEIGHT with both above 0");
            return 2;
        }
        InputScript input;
        try {
            input = script.isEmpty() ? InputScript.empty() : InputScript.read(script);
        } catch (IOException e) {
            HostLog.line("cannot read input script " + script + ": " + e.getMessage());
            return 2;
        }
        String folder = HostSettings.writableFolder();
        if (!new File(folder).isDirectory() && !new File(folder).mkdirs()) {
            HostLog.line("cannot create the writable folder " + folder);
            return 2;
        }
        try {
            System.load(new File(library).getAbsolutePath());
        } catch (UnsatisfiedLinkError e) {
            HostLog.line("cannot load the game library " + library + ": " + e.getMessage());
            return 3;
        }
        GUIHelper.setSleepsForReal(!headless);
        GildmarchRenderer renderer = new GildmarchRenderer();
        renderer.nativeSetWritablePath(folder);
        String assets = HostSettings.get("assets.folder");
        if (!assets.isEmpty()) {
            renderer.nativeSetResourceRoot(assets);
        }
        if (!logFile.isEmpty()) {
            renderer.nativeSetLogFile(logFile);
        }
        HostLog.line("frame size " + size[0] + "x" + size[1]);
        JTWebView.setDensity(size[0] / (float) PHONE_POINTS_WIDE);
        if (!renderer.nativeInit(size[0], size[1])) {
            HostLog.line("the game library did not start");
            return 4;
        }
        float interval = renderer.nativeAnimationInterval();
        if (interval > 0 && interval < 1) {
            frameSeconds = interval;
        }
        HostWindow view = null;
        if (window) {
            try {
                view = new HostWindow(size[0], size[1]);
            } catch (HeadlessException | AWTError | UnsatisfiedLinkError e) {
                HostLog.line("cannot open a window (no display?): " + e);
                return 5;
            }
            renderer.nativeSetDrawsEveryFrame(true);
            HostLog.line(view.placement());
        }
        int count = driveFrames(renderer, input, view);
        if (view != null) {
            view.dispose();
        }
        HostLog.line("ran " + count + " frames");
        return 0;
    }

    private int driveFrames(GildmarchRenderer renderer, InputScript input, HostWindow view) {
        long frameNanos = (long) (frameSeconds * 1e9);
        long nextFrame = System.nanoTime();
        int frame = 0;
        while ((frames < 0 || frame < frames) && (view == null || !view.isClosed())) {
            for (InputScript.Event event : input.dueAt(frame)) {
                deliver(renderer, event);
            }
            if (view != null) {
                for (InputScript.Event event : view.takeInput()) {
                    deliver(renderer, event);
                }
            }
            if (headless) {
                awaitServerAnswers(renderer);
            }
            MainThread.runPending();
            renderer.nativeRender(frameSeconds);
            frame++;
            if (view != null) {
                view.show(renderer);
            }
            takeScreenshots(renderer, frame);
            if (renderer.nativeIsEnded()) {
                HostLog.line("the game ended");
                break;
            }
            if (!headless) {
                nextFrame += frameNanos;
                long wait = nextFrame - System.nanoTime();
                if (wait > 0) {
                    try {
                        Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
                    } catch (InterruptedException e) {
                        break;
                    }
                }
            }
        }
        MainThread.runPending();
        return frame;
    }

    /**
     * A headless run goes faster than any server answers, so without this
     * the frame an answer lands on would depend on the machine's speed. The
     * wait covers one transfer's time-out; a longer one is logged and the
     * frames go on.
     */
    private static void awaitServerAnswers(GildmarchRenderer renderer) {
        if (!renderer.nativeWaitForNetwork(NETWORK_WAIT_SECONDS)) {
            HostLog.line("server answers still awaited after " + (int) NETWORK_WAIT_SECONDS + " s; frames go on");
        }
        if (!JTWebView.awaitFetches(NETWORK_WAIT_SECONDS)) {
            HostLog.line("a web page still awaited after " + (int) NETWORK_WAIT_SECONDS + " s; frames go on");
        }
    }

    private void takeScreenshots(GildmarchRenderer renderer, int frame) {
        for (Screenshot shot : screenshots) {
            if (shot.frame != frame) {
                continue;
            }
            boolean saved = renderer.nativeSaveScreenshot(shot.path);
            HostLog.line(saved ? "screenshot of frame " + frame + " written to " + shot.path
                               : "screenshot of frame " + frame + " could not be written to " + shot.path);
        }
    }

    static void deliver(GildmarchRenderer renderer, InputScript.Event event) {
        switch (event.command) {
            case "text": renderer.nativeInsertText(event.text); return;
            case "delete": renderer.nativeDeleteBackward(); return;
            case "back": renderer.nativeKeyBack(); return;
            case "background": renderer.nativeOnPause(); return;
            case "foreground": renderer.nativeOnResume(); return;
            default: break;
        }
        int[] ids = {Integer.parseInt(event.args[0])};
        float[] xs = {Float.parseFloat(event.args[1])};
        float[] ys = {Float.parseFloat(event.args[2])};
        // The web view lies over the game: a finger that lands on it is its own.
        if (JTWebView.view().touch(event.command, ids[0], xs[0], ys[0])) {
            return;
        }
        switch (event.command) {
            case "touch-begin": renderer.nativeTouchesBegin(ids, xs, ys); break;
            case "touch-move": renderer.nativeTouchesMove(ids, xs, ys); break;
            case "touch-end": renderer.nativeTouchesEnd(ids, xs, ys); break;
            default: renderer.nativeTouchesCancel(ids, xs, ys); break;
        }
    }

    private boolean parse(String[] args) {
        for (int i = 0; i < args.length; i++) {
            String arg = args[i];
            boolean hasValue = i + 1 < args.length;
            switch (arg) {
                case "--headless": headless = true; continue;
                case "--window": window = true; continue;
                case "--screenshot":
                    if (!hasValue) return false;
                    Screenshot shot = parseScreenshot(args[++i]);
                    if (shot == null) return false;
                    screenshots.add(shot);
                    continue;
                case "--library": if (!hasValue) return false; library = args[++i]; continue;
                case "--settings": if (!hasValue) return false; settings = args[++i]; continue;
                case "--script": if (!hasValue) return false; script = args[++i]; continue;
                case "--assets": if (!hasValue) return false; HostSettings.setDefault("assets.folder", args[++i]); continue;
                case "--log": if (!hasValue) return false; logFile = args[++i]; HostLog.setLogFile(logFile); continue;
                case "--frame-size": if (!hasValue) return false; frameSize = args[++i]; continue;
                case "--frames":
                    if (!hasValue) return false;
                    try {
                        frames = Integer.parseInt(args[++i]);
                    } catch (NumberFormatException e) {
                        return false;
                    }
                    if (frames < 0) return false;
                    continue;
                default: return false;
            }
        }
        // A headless run without a frame count would never end; a window needs a display.
        return !library.isEmpty() && (!headless || frames >= 0) && !(headless && window);
    }

    /** "FRAME:FILE" with a frame of 1 or more; the file relative to the working folder. */
    static Screenshot parseScreenshot(String value) {
        int colon = value.indexOf(':');
        if (colon <= 0 || colon == value.length() - 1) {
            return null;
        }
        int frame;
        try {
            frame = Integer.parseInt(value.substring(0, colon));
        } catch (NumberFormatException e) {
            return null;
        }
        if (frame < 1) {
            return null;
        }
        return new Screenshot(frame, new File(value.substring(colon + 1)).getAbsolutePath());
    }

    private int[] frameSize() {
        int width = HostSettings.getInt("frame.width", 0);
        int height = HostSettings.getInt("frame.height", 0);
        if (!frameSize.isEmpty()) {
            String[] parts = frameSize.split("x");
            if (parts.length != 2) {
                return null;
            }
            try {
                width = Integer.parseInt(parts[0]);
                height = Integer.parseInt(parts[1]);
            } catch (NumberFormatException e) {
                return null;
            }
        }
        return width > 0 && height > 0 ? new int[] {width, height} : null;
    }

    private static void usage() {
        HostLog.line("usage: HostLauncher --library PATH [--settings FILE] [--headless --frames N | --window]"
                + " [--frame-size WxH] [--script FILE] [--log FILE] [--screenshot FRAME:FILE]...");
    }
}
