package com.tarnwick.gildmarchapp;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * A replayable input script: one event per line, "FRAME COMMAND ARGS...",
 * '#' starts a comment. Commands: touch-begin|touch-move|touch-end|touch-cancel
 * ID X Y, text WORDS..., delete, back, background, foreground. A line that
 * does not parse is logged and skipped.
 */
public final class InputScript {
    public static final class Event {
        public final int frame;
        public final String command;
        public final String[] args;
        public final String text;

        public Event(int frame, String command, String[] args, String text) {
            this.frame = frame;
            this.command = command;
            this.args = args;
            this.text = text;
        }
    }

    private final List<Event> events = new ArrayList<>();
    private int next = 0;

    public static InputScript empty() {
        return new InputScript();
    }

    public static InputScript read(String path) throws IOException {
        InputScript script = new InputScript();
        List<String> lines = Files.readAllLines(Paths.get(path), StandardCharsets.UTF_8);
        for (int i = 0; i < lines.size(); i++) {
            Event event = parse(lines.get(i));
            if (event == null && !isBlank(lines.get(i))) {
                HostLog.line("input script line " + (i + 1) + " skipped: " + lines.get(i));
            } else if (event != null) {
                script.events.add(event);
            }
        }
        script.events.sort((a, b) -> Integer.compare(a.frame, b.frame));
        return script;
    }

    /** The events due at this frame, in file order. */
    public List<Event> dueAt(int frame) {
        List<Event> due = new ArrayList<>();
        while (next < events.size() && events.get(next).frame <= frame) {
            due.add(events.get(next++));
        }
        return due;
    }

    static Event parse(String line) {
        int hash = line.indexOf('#');
        String body = (hash >= 0 ? line.substring(0, hash) : line).trim();
        if (body.isEmpty()) {
            return null;
        }
        String[] words = body.split("\\s+", 3);
        if (words.length < 2) {
            return null;
        }
        int frame;
        try {
            frame = Integer.parseInt(words[0]);
        } catch (NumberFormatException e) {
            return null;
        }
        if (frame < 0) {
            return null;
        }
        String command = words[1];
        String rest = words.length > 2 ? words[2] : "";
        switch (command) {
            case "text":
                return new Event(frame, command, new String[0], rest);
            case "delete": case "back": case "background": case "foreground":
                return rest.isEmpty() ? new Event(frame, command, new String[0], "") : null;
            case "touch-begin": case "touch-move": case "touch-end": case "touch-cancel":
                String[] args = rest.split("\\s+");
                if (args.length != 3) {
                    return null;
                }
                try {
                    Integer.parseInt(args[0]);
                    Float.parseFloat(args[1]);
                    Float.parseFloat(args[2]);
                } catch (NumberFormatException e) {
                    return null;
                }
                return new Event(frame, command, args, "");
            default:
                return null;
        }
    }

    private static boolean isBlank(String line) {
        int hash = line.indexOf('#');
        return (hash >= 0 ? line.substring(0, hash) : line).trim().isEmpty();
    }
}
