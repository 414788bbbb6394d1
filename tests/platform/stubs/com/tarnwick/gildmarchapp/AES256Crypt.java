package com.tarnwick.gildmarchapp;

/** An older host's cipher: none of the methods the library asks for. */
public final class AES256Crypt {
    private AES256Crypt() {}
}
