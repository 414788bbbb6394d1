package com.tarnwick.gildmarchapp;

/** An older host's screen helper: none of the methods the library asks for. */
public final class GUIHelper {
    private GUIHelper() {}
}
