package org.pelmor.utilities;

import com.tarnwick.gildmarchapp.GildmarchRenderer;
import com.tarnwick.gildmarchapp.HostLog;
import com.tarnwick.gildmarchapp.MainThread;
import com.tarnwick.gildmarchapp.Ravelhold;
import com.tarnwick.gildmarchapp.WebLoader;
import com.tarnwick.gildmarchapp.WebPage;
import java.io.File;

/**
 * The web view over the game, for a desktop. It shows a file of the writable
 * folder or an https page of the game server (WebLoader says which, and
 * refuses every other address with a log line), laid out by Swing's HTML
 * support (WebPage) at the view's rectangle in frame pixels. The pixels reach
 * the engine between frames, which draws them above the scene until the view
 * is removed. A finger that lands on the view is the view's: dragging scrolls
 * the page, a tap on a link opens it through Ravelhold.openURL. No script
 * ever runs.
 */
public final class JTWebView {
    private static final JTWebView instance = new JTWebView();
    /** A touch that moves less than this (frame pixels) is a tap. */
    private static final float TAP_SLOP = 10f;
    private static final String NOT_AVAILABLE =
            "<html><body><h3>Webpage not available</h3><p>The page could not be shown.</p></body></html>";

    private static float density = 1f;

    private int x, y, width, height;
    private String address = "";
    private boolean shown = false;
    /** Counts addresses and removals, so a fetch that ends late is dropped. */
    private int generation = 0;
    private WebLoader.Source source;
    private WebPage page;
    private int scroll = 0;
    private boolean syncPosted = false;
    private int fetching = 0;
    private boolean toldNoDrawing = false;
    private int finger = -1;
    private float touchX, touchY;
    private int scrollAtTouch;
    private boolean touchMoved;

    private JTWebView() {}

    public static Object getJTWebView() {
        return instance;
    }

    /** The one view, for the launcher. */
    public static JTWebView view() {
        return instance;
    }

    /** Device pixels per page pixel, as a phone's screen density (the launcher sets it from the frame). */
    public static synchronized void setDensity(float value) {
        density = value >= 1f ? value : 1f;
    }

    public synchronized void displayWebView(int x, int y, int width, int height) {
        if (width != this.width || height != this.height) {
            page = null;
        }
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
        shown = true;
        HostLog.event("displayWebView", "x", x, "y", y, "width", width, "height", height);
        requestSync();
    }

    public synchronized void updateURL(String url, boolean flag) {
        address = url == null ? "" : url;
        generation++;
        source = null;
        page = null;
        scroll = 0;
        File local = WebLoader.localFile(address);
        if (local != null) {
            WebLoader.Source read = WebLoader.readLocal(local);
            if (read.isRefused()) {
                HostLog.event("updateURL", "url", address, "flag", flag, "loaded", false, "reason", read.refusal);
                source = notAvailable();
            } else {
                HostLog.event("updateURL", "url", address, "flag", flag, "loaded", true);
                source = read;
            }
        } else if (WebLoader.isServerAddress(address)) {
            HostLog.event("updateURL", "url", address, "flag", flag, "fetching", true);
            fetchLater(address, generation);
        } else {
            HostLog.event("updateURL", "url", address, "flag", flag, "loaded", false,
                    "reason", "only the writable folder's files and the game server's https pages are shown");
            source = notAvailable();
        }
        requestSync();
    }

    public synchronized void removeWebView() {
        shown = false;
        generation++;
        source = null;
        page = null;
        HostLog.event("removeWebView");
        requestSync();
    }

    public synchronized String describe() {
        return String.format("%s %d,%d %dx%d %s", shown ? "shown" : "hidden", x, y, width, height, address);
    }

    /**
     * A touch of the app's view (frame pixels, y down). True when the web
     * view takes it: a finger that lands on the shown page is the view's
     * until it lifts, and the game never hears of it.
     */
    public synchronized boolean touch(String phase, int id, float fx, float fy) {
        if (phase.equals("touch-begin")) {
            if (finger >= 0 || !shown || source == null || !inside(fx, fy)) {
                return false;
            }
            finger = id;
            touchX = fx;
            touchY = fy;
            scrollAtTouch = scroll;
            touchMoved = false;
            return true;
        }
        if (id != finger) {
            return false;
        }
        switch (phase) {
            case "touch-move":
                touchMoved |= Math.abs(fx - touchX) > TAP_SLOP || Math.abs(fy - touchY) > TAP_SLOP;
                scrollTo(scrollAtTouch + Math.round(touchY - fy));
                break;
            case "touch-end":
                finger = -1;
                if (!touchMoved) {
                    tap(fx, fy);
                }
                break;
            default:
                finger = -1;
                break;
        }
        return true;
    }

    /** How far the page is scrolled, in device pixels. */
    public synchronized int scrollPosition() {
        return scroll;
    }

    /** Waits until no page fetch is under way (a headless run's frames wait for it); false when time ran out. */
    public static boolean awaitFetches(float seconds) {
        long deadline = System.nanoTime() + (long) (seconds * 1e9);
        synchronized (instance) {
            while (instance.fetching > 0) {
                long left = (deadline - System.nanoTime()) / 1_000_000;
                if (left <= 0) {
                    return false;
                }
                try {
                    instance.wait(left);
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    return false;
                }
            }
        }
        return true;
    }

    private boolean inside(float fx, float fy) {
        return fx >= x && fx < x + width && fy >= y && fy < y + height;
    }

    private void scrollTo(int wanted) {
        WebPage laidOut = laidOutPage();
        int limit = laidOut == null ? 0 : Math.max(0, laidOut.height() - height);
        int next = Math.max(0, Math.min(wanted, limit));
        if (next != scroll) {
            scroll = next;
            requestSync();
        }
    }

    private void tap(float fx, float fy) {
        WebPage laidOut = laidOutPage();
        String link = laidOut == null ? null : laidOut.linkAt(Math.round(fx - x), Math.round(fy - y) + scroll);
        if (link == null) {
            return;
        }
        if (link.toLowerCase().startsWith("javascript:")) {
            HostLog.line("web view: a script link is not followed (no script runs)");
            return;
        }
        Ravelhold.openURL(link);
    }

    private WebPage laidOutPage() {
        if (page == null && source != null && width > 0 && height > 0) {
            page = WebPage.render(source.html, source.base, source.pictures, width, height, density);
            HostLog.event("webPageDrawn", "url", address, "width", page.width(), "height", page.height(),
                    "notAvailable", source.base == null);
        }
        return page;
    }

    private void fetchLater(String url, int forGeneration) {
        fetching++;
        Thread thread = new Thread(() -> {
            WebLoader.Source fetched = WebLoader.fetchServerPage(url);
            fetched(url, forGeneration, fetched);
        }, "web view fetch");
        thread.setDaemon(true);
        thread.start();
    }

    private synchronized void fetched(String url, int forGeneration, WebLoader.Source fetched) {
        fetching--;
        notifyAll();
        if (fetched.isRefused()) {
            HostLog.event("webPageFetched", "url", url, "loaded", false, "reason", fetched.refusal);
        } else {
            HostLog.event("webPageFetched", "url", url, "loaded", true);
        }
        if (forGeneration != generation) {
            return;
        }
        source = fetched.isRefused() ? notAvailable() : fetched;
        page = null;
        requestSync();
    }

    private static WebLoader.Source notAvailable() {
        return WebLoader.Source.of(NOT_AVAILABLE);
    }

    /** The engine hears of the view between frames, once however often it changed. */
    private void requestSync() {
        if (!syncPosted) {
            syncPosted = true;
            MainThread.post(JTWebView::sync);
        }
    }

    private static void sync() {
        int[] pixels = null;
        int atX, atY, w, h;
        synchronized (instance) {
            instance.syncPosted = false;
            WebPage laidOut = instance.shown ? instance.laidOutPage() : null;
            atX = instance.x;
            atY = instance.y;
            w = instance.width;
            h = instance.height;
            if (laidOut != null) {
                pixels = laidOut.window(instance.scroll, h);
            }
        }
        try {
            if (pixels != null) {
                GildmarchRenderer.nativeShowWebView(atX, atY, w, h, pixels);
            } else {
                GildmarchRenderer.nativeRemoveWebView();
            }
        } catch (UnsatisfiedLinkError e) {
            synchronized (instance) {
                if (!instance.toldNoDrawing) {
                    instance.toldNoDrawing = true;
                    HostLog.line("web view: the game library draws no web view (" + e.getMessage() + ")");
                }
            }
        }
    }
}
