package com.tarnwick.gildmarchapp;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * What the host's services were asked to do. Every event is one JSON object,
 * printed and appended as one line to "host-events.jsonl" in the writable
 * folder, and kept in memory so tests can read it back.
 */
public final class HostLog {
    public static final String EVENTS_FILE = "host-events.jsonl";
    private static final List<String> events = new ArrayList<>();
    private static String logFile = "";

    private HostLog() {}

    /** A plain log line of the host: stdout, and the log file when one is set. */
    public static synchronized void line(String text) {
        System.out.println("[host] " + text);
        System.out.flush();
        if (!logFile.isEmpty()) {
            appendLine(new File(logFile), text);
        }
    }

    /** Also writes every host line to this file ("" stops it). */
    public static synchronized void setLogFile(String path) {
        logFile = path == null ? "" : path;
    }

    /** Records one event; fields are name/value pairs, values are strings, numbers or booleans. */
    public static synchronized void event(String kind, Object... fields) {
        StringBuilder json = new StringBuilder("{\"event\":").append(quote(kind));
        for (int i = 0; i + 1 < fields.length; i += 2) {
            json.append(',').append(quote(String.valueOf(fields[i]))).append(':');
            Object value = fields[i + 1];
            if (value instanceof Number || value instanceof Boolean) {
                json.append(value);
            } else {
                json.append(value == null ? "null" : quote(value.toString()));
            }
        }
        json.append('}');
        String text = json.toString();
        events.add(text);
        line(text);
        append(text);
    }

    /** The newest event's JSON text, or "" when none was recorded. */
    public static synchronized String lastEvent() {
        return events.isEmpty() ? "" : events.get(events.size() - 1);
    }

    /** Every event kept since the last clear, one JSON text per line. */
    public static synchronized String allEvents() {
        return String.join("\n", events);
    }

    public static synchronized int eventCount() {
        return events.size();
    }

    public static synchronized void clearEvents() {
        events.clear();
    }

    public static String quote(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) {
                        out.append(String.format("\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
            }
        }
        return out.append('"').toString();
    }

    private static void append(String text) {
        appendLine(new File(HostSettings.writableFolder(), EVENTS_FILE), text);
    }

    private static void appendLine(File file, String text) {
        File folder = file.getParentFile();
        if (folder != null && !folder.isDirectory() && !folder.mkdirs()) {
            System.out.println("[host] cannot create " + folder);
            return;
        }
        try (Writer writer = new OutputStreamWriter(new FileOutputStream(file, true), StandardCharsets.UTF_8)) {
            writer.write(text);
            writer.write('\n');
        } catch (IOException e) {
            System.out.println("[host] cannot append to " + file + ": " + e.getMessage());
        }
    }
}
