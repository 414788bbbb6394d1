package org.pelmor.utilities;

import com.tarnwick.gildmarchapp.HostLog;

/** An older host's web view: it hands out its object and loads, nothing else. */
public final class JTWebView {
    private static final JTWebView instance = new JTWebView();

    private JTWebView() {}

    public static Object getJTWebView() {
        return instance;
    }

    public void updateURL(String url, boolean flag) {
        HostLog.event("updateURL", "url", url, "flag", flag);
    }
}
