package com.tarnwick.gildmarchapp;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.util.Properties;

/**
 * The desktop host's settings: a properties file (UTF-8) whose keys override
 * the documented defaults below, so the host runs with no file at all.
 * Paths in the file may start with "~/" for the user's home folder.
 */
public final class HostSettings {
    private static final Properties values = new Properties();
    private static String sourcePath = "";
    private static final Properties launchDefaults = new Properties();

    static {
        resetToDefaults();
    }

    private HostSettings() {}

    /** The folder the game writes to; the CA file sits beside it (see tls.caFile). */
    public static String defaultWritableFolder() {
        String base = System.getenv("XDG_DATA_HOME");
        if (base == null || base.isEmpty()) {
            base = System.getProperty("user.home") + "/.local/share";
        }
        return base + "/gildmarch/files/";
    }

    public static synchronized void resetToDefaults() {
        values.clear();
        sourcePath = "";
        values.setProperty("writableFolder", defaultWritableFolder());
        values.setProperty("server.address", "https://127.0.0.1:8443");
        // Empty means the game's own rule: the writable folder's parent + "app_data/ca-bundle.crt".
        values.setProperty("tls.caFile", "");
        values.setProperty("store.address", "https://store.example.invalid/gildmarch");
        values.setProperty("support.email", "support@gildmarch.example.invalid");
        values.setProperty("support.fanPage", "https://social.example.invalid/gildmarch");
        values.setProperty("debug.logBodies", "false");
        values.setProperty("frame.width", "640");
        values.setProperty("frame.height", "1136");
        values.setProperty("app.version", "1.0.0");
        values.setProperty("app.buildNumber", "1");
        values.setProperty("push.token", "desktop-push-token-0001");
        values.setProperty("push.answer", "true");
        values.setProperty("facebook.mode", "success");
        values.setProperty("facebook.account", "player1");
        values.setProperty("facebook.account.player1.id", "100000000000001");
        values.setProperty("facebook.account.player1.name", "Desktop Player");
        values.setProperty("facebook.account.player1.appIds", "gildmarch:Zq8vR2mXh4LkT9wB6nPc3JdYf7sGa1Ue");
        values.setProperty("facebook.account.player1.friends", "100000000000002,100000000000003");
        values.setProperty("facebook.postId", "post-0001");
        values.setProperty("assets.folder", "");
        values.setProperty("community.store", "");
        values.setProperty("community.nickname", "");
        values.putAll(launchDefaults);
    }

    /** A default given by the launcher's command line; the settings file still wins. */
    public static synchronized void setDefault(String key, String value) {
        launchDefaults.setProperty(key, value);
        if (sourcePath.isEmpty()) {
            values.setProperty(key, value);
        }
    }

    /**
     * Reads a settings file over the defaults. Answers false (and keeps the
     * defaults) when the file cannot be read.
     */
    public static synchronized boolean load(String path) {
        resetToDefaults();
        Properties loaded = new Properties();
        try (Reader reader = new InputStreamReader(new FileInputStream(path), StandardCharsets.UTF_8)) {
            loaded.load(reader);
        } catch (IOException | IllegalArgumentException e) {
            HostLog.line("settings: cannot read " + path + ": " + e.getMessage());
            return false;
        }
        for (String key : loaded.stringPropertyNames()) {
            values.setProperty(key, loaded.getProperty(key).trim());
        }
        sourcePath = path;
        return true;
    }

    public static synchronized String get(String key) {
        String value = values.getProperty(key, "");
        if (value.startsWith("~/")) {
            value = System.getProperty("user.home") + value.substring(1);
        }
        return value;
    }

    public static synchronized void set(String key, String value) {
        values.setProperty(key, value);
    }

    /** An integer setting, or the fallback when it is missing or not a number. */
    public static int getInt(String key, int fallback) {
        try {
            return Integer.parseInt(get(key));
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public static boolean getBool(String key) {
        return "true".equalsIgnoreCase(get(key));
    }

    /** The writable folder, always ending with "/". */
    public static String writableFolder() {
        String folder = get("writableFolder");
        if (folder.isEmpty()) {
            folder = defaultWritableFolder();
        }
        return folder.endsWith("/") ? folder : folder + "/";
    }

    /** The CA file: the setting, or the writable folder's parent + "app_data/ca-bundle.crt". */
    public static String caFile() {
        String configured = get("tls.caFile");
        if (!configured.isEmpty()) {
            return configured;
        }
        File parent = new File(writableFolder()).getParentFile();
        String base = parent == null ? "" : parent.getPath() + "/";
        return base + "app_data/ca-bundle.crt";
    }

    public static synchronized String sourcePath() {
        return sourcePath;
    }
}
