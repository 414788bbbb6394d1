package com.tarnwick.gildmarchapp;

import java.nio.charset.StandardCharsets;
import java.security.GeneralSecurityException;
import java.util.Base64;
import javax.crypto.Cipher;
import javax.crypto.spec.IvParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * The wire cipher: AES-256-CBC, PKCS#7 padding, key and IV are the ASCII bytes
 * of their texts (32 and 16 characters), plain text in UTF-8, cipher text in
 * standard base64 without line breaks. Both methods take (iv, key, text) and
 * answer null when they cannot do their work, which the library reads as "".
 */
public final class AES256Crypt {
    private AES256Crypt() {}

    public static String encrypt(String iv, String key, String text) {
        if (text == null) {
            return null;
        }
        byte[] out = run(Cipher.ENCRYPT_MODE, iv, key, text.getBytes(StandardCharsets.UTF_8));
        return out == null ? null : Base64.getEncoder().encodeToString(out);
    }

    public static String decrypt(String iv, String key, String text) {
        if (text == null) {
            return null;
        }
        byte[] cipherBytes;
        try {
            cipherBytes = Base64.getDecoder().decode(text.trim());
        } catch (IllegalArgumentException e) {
            HostLog.line("AES256Crypt: cipher text is not base64");
            return null;
        }
        byte[] out = run(Cipher.DECRYPT_MODE, iv, key, cipherBytes);
        return out == null ? null : new String(out, StandardCharsets.UTF_8);
    }

    private static byte[] run(int mode, String iv, String key, byte[] input) {
        if (iv == null || key == null) {
            return null;
        }
        byte[] keyBytes = key.getBytes(StandardCharsets.US_ASCII);
        byte[] ivBytes = iv.getBytes(StandardCharsets.US_ASCII);
        if (keyBytes.length != 32 || ivBytes.length != 16) {
            HostLog.line("AES256Crypt: key must be 32 and IV 16 characters");
            return null;
        }
        try {
            Cipher cipher = Cipher.getInstance("AES/CBC/PKCS5Padding");
            cipher.init(mode, new SecretKeySpec(keyBytes, "AES"), new IvParameterSpec(ivBytes));
            return cipher.doFinal(input);
        } catch (GeneralSecurityException e) {
            HostLog.line("AES256Crypt: " + e.getClass().getSimpleName());
            return null;
        }
    }
}
