package com.tarnwick.gildmarchapp;

/** An older host's main activity: none of the methods the library asks for. */
public final class Ravelhold {
    private Ravelhold() {}
}
