package com.tarnwick.gildmarchapp;

/** An older host's social-network class: none of the methods the library asks for. */
public final class QVFacebook {
    private QVFacebook() {}
}
