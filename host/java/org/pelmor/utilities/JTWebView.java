package org.pelmor.utilities;

import com.tarnwick.gildmarchapp.HostLog;
import java.io.File;

/**
 * The web view over the game, for a desktop: it records the pixel rectangle
 * and the address it is given. It never loads remote content and never runs
 * scripts; a local file is only checked for existence.
 */
public final class JTWebView {
    private static final JTWebView instance = new JTWebView();

    private int x, y, width, height;
    private String address = "";
    private boolean shown = false;

    private JTWebView() {}

    public static Object getJTWebView() {
        return instance;
    }

    public synchronized void displayWebView(int x, int y, int width, int height) {
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
        shown = true;
        HostLog.event("displayWebView", "x", x, "y", y, "width", width, "height", height);
    }

    public synchronized void updateURL(String url, boolean flag) {
        address = url == null ? "" : url;
        String local = localPath(address);
        if (local == null) {
            HostLog.event("updateURL", "url", address, "flag", flag, "loaded", false,
                    "reason", "remote content is not loaded");
            return;
        }
        HostLog.event("updateURL", "url", address, "flag", flag, "loaded", new File(local).isFile());
    }

    public synchronized void removeWebView() {
        shown = false;
        HostLog.event("removeWebView");
    }

    public synchronized String describe() {
        return String.format("%s %d,%d %dx%d %s", shown ? "shown" : "hidden", x, y, width, height, address);
    }

    /** The file path of a local address, or null for anything with another scheme. */
    private static String localPath(String url) {
        if (url.startsWith("file://")) {
            return url.substring("file://".length());
        }
        return url.matches("^[A-Za-z][A-Za-z0-9+.-]*:.*") ? null : url;
    }
}
