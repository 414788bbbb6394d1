package com.tarnwick.gildmarchapp;

import java.util.ArrayList;
import java.util.List;

/**
 * A scriptable stand-in social network. The account, its per-app ids and
 * friend ids come from the settings ("facebook.account" names the account,
 * "facebook.account.NAME.id/.name/.appIds/.friends"); "facebook.mode" is
 * "success", "failure" or "silent" (never answers). Answers reach the library
 * through its native callbacks on the next main-thread turn.
 */
public final class QVFacebook {
    private QVFacebook() {}

    public static void FB_LoginJNI() {
        HostLog.event("FB_Login");
        String mode = mode();
        if (mode.equals("silent")) {
            return;
        }
        if (mode.equals("failure")) {
            MainThread.post(QVFacebook::fbLoginFail);
            return;
        }
        final String id = account("id");
        final String name = account("name");
        if (id.isEmpty()) {
            HostLog.line("QVFacebook: account " + HostSettings.get("facebook.account") + " has no id");
            MainThread.post(QVFacebook::fbLoginFail);
            return;
        }
        MainThread.post(() -> fbLoginCallback(id, name));
    }

    public static void FB_GetIdsForBussinessJNI() {
        HostLog.event("FB_GetIdsForBussiness");
        if (mode().equals("silent")) {
            return;
        }
        final List<String[]> pairs = appIdPairs();
        MainThread.post(() -> {
            for (String[] pair : pairs) {
                addFbIdsForBussinessToAry(pair[0], pair[1]);
            }
            fbGetIdsForBussinessCallback();
        });
    }

    public static void FB_GetAllFriendIDJNI() {
        HostLog.event("FB_GetAllFriendID");
        if (mode().equals("silent")) {
            return;
        }
        final String ids = friendIdsJson();
        MainThread.post(() -> getAllFriendIDCallback(ids));
    }

    public static void FB_ShareJNI(String name, String caption, String description, String link, String picture) {
        HostLog.event("FB_Share", "name", name, "caption", caption, "description", description,
                "link", link, "picture", picture);
        answerShare();
    }

    public static void FB_ShareImageJNI(String imagePath, String name, String caption, String description,
            String link, String picture) {
        HostLog.event("FB_ShareImage", "image", imagePath, "name", name, "caption", caption,
                "description", description, "link", link, "picture", picture);
        answerShare();
    }

    /** The configured friend ids as a JSON array of strings. */
    public static String friendIdsJson() {
        StringBuilder json = new StringBuilder("[");
        for (String id : split(account("friends"))) {
            if (json.length() > 1) {
                json.append(',');
            }
            json.append(HostLog.quote(id));
        }
        return json.append(']').toString();
    }

    public static native void fbLoginCallback(String id, String name);
    public static native void fbLoginFail();
    public static native void addFbIdsForBussinessToAry(String appNamespace, String userId);
    public static native void fbGetIdsForBussinessCallback();
    public static native void getAllFriendIDCallback(String friendIds);
    public static native void fbShareCallback(boolean success, String postId);

    private static void answerShare() {
        String mode = mode();
        if (mode.equals("silent")) {
            return;
        }
        final boolean ok = mode.equals("success");
        final String postId = ok ? HostSettings.get("facebook.postId") : "";
        MainThread.post(() -> fbShareCallback(ok, postId));
    }

    private static String mode() {
        String mode = HostSettings.get("facebook.mode");
        return mode.equals("failure") || mode.equals("silent") ? mode : "success";
    }

    private static String account(String field) {
        return HostSettings.get("facebook.account." + HostSettings.get("facebook.account") + "." + field);
    }

    /** "ns1:id1,ns2:id2" into pairs; malformed entries are skipped. */
    private static List<String[]> appIdPairs() {
        List<String[]> pairs = new ArrayList<>();
        for (String entry : split(account("appIds"))) {
            int colon = entry.indexOf(':');
            if (colon <= 0 || colon == entry.length() - 1) {
                HostLog.line("QVFacebook: skipping per-app id entry without namespace:id");
                continue;
            }
            pairs.add(new String[] {entry.substring(0, colon), entry.substring(colon + 1)});
        }
        return pairs;
    }

    private static List<String> split(String list) {
        List<String> parts = new ArrayList<>();
        for (String part : list.split(",")) {
            String trimmed = part.trim();
            if (!trimmed.isEmpty()) {
                parts.add(trimmed);
            }
        }
        return parts;
    }
}
