/*
 * Carries social-network requests to a static Java class and brings its answers back through
 * exported native functions. A successful login stores the id and name, then asks the server
 * client to get the business ids; the host delivers those as separate pairs, followed by a
 * completion call that reports the login as done. A failed login reports false straight away.
 * Shares read the texts set beforehand on the shared manager, while friend and share results go
 * directly to the server client.
 */
#include "Platform/FacebookManager.h"

#include <jni.h>

#include <cstring>

#include "Platform/HostCallbacks.h"
#include "Tools/ServerManager.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "jni/JniBridge.h"
#include "platform/FileUtils.h"

namespace {

const char* const kSocialClass = "com/tarnwick/gildmarchapp/QVFacebook";
// Each signature must list as many strings as its share call passes: five for the plain share, six
// for the image share, which puts the picture path in front.
const char* const kFiveStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
const char* const kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// True only when the method was not found. A call that fails in some other way does not count, so
// the "Fail" lines below do not appear for it.
bool missing(engine::JniStatus status) { return status == engine::JniStatus::Missing; }

// Ids and names are personal: logged only when debugging asks.
std::string loggable(engine::String* text)
{
    // With body logging off, an id "12345" is logged as "(5 bytes)" and a null one as "(0 bytes)";
    // with it on, the text itself appears, or nothing for null.
    if (ServerManager::sharedManager()->isLoggingBodies()) return text ? text->getString() : "";
    return "(" + std::to_string(text ? text->length() : 0) + " bytes)";
}

}  // namespace

FacebookManager* FacebookManager::sharedManager()
{
    static FacebookManager* instance = new FacebookManager();
    return instance;
}

FacebookManager::FacebookManager() : _fbid(engine::String::create("0")), _fbName(engine::String::create("0"))
{
    // Until an id is set, getRequestID returns a string of 30 spaces, not an empty one; the 31st
    // element holds the terminator.
    std::memset(requestID, ' ', 30);
    requestID[30] = '\0';
}

void FacebookManager::keep(engine::RefPtr<engine::String>& field, engine::String* value)
{
    // Pointers are compared, not contents: an equal text in another object still replaces the
    // field. Null is accepted and clears it.
    if (value != field.get()) field = value;
}

std::string FacebookManager::textOf(const engine::RefPtr<engine::String>& field)
{
    // A field never set, or set to null, reads as "", so the share calls can pass each text
    // without a check of their own.
    return field ? field->getString() : "";
}

void FacebookManager::setFbid(engine::String* id) { keep(_fbid, id); }
void FacebookManager::setFbName(engine::String* name) { keep(_fbName, name); }
void FacebookManager::setFbShareDialogName(engine::String* text) { keep(_shareName, text); }
void FacebookManager::setFbShareDialogCaption(engine::String* text) { keep(_shareCaption, text); }
void FacebookManager::setFbShareDialogDes(engine::String* text) { keep(_shareDescription, text); }
void FacebookManager::setFbShareDialogLink(engine::String* text) { keep(_shareLink, text); }
void FacebookManager::setFbShareDialogPicUrl(engine::String* text) { keep(_sharePictureUrl, text); }

std::string FacebookManager::sharePicturePath()
{
    // Nothing is put between the two parts, so the writable path has to end with a separator.
    return engine::FileUtils::getInstance()->getWritablePath() + "picture.png";
}

// ---- calls into the host app ------------------------------------------------------------------

void FacebookManager::FB_Login()
{
    engine::log("FacebookManager::FB_Login()");
    engine::JniBridge::callStaticVoidMethod(kSocialClass, "FB_LoginJNI", "()V");
}

void FacebookManager::FB_GetIdsForBussiness()
{
    engine::log("FacebookManager::FB_GetIdsForBussiness()");
    engine::log("going to call");
    if (missing(engine::JniBridge::callStaticVoidMethod(kSocialClass, "FB_GetIdsForBussinessJNI", "()V")))
        engine::log("FB_GetIdsForBussiness Fail");
}

void FacebookManager::FB_GetAllFriendID()
{
    engine::log("FacebookManager::FB_GETALLFriendID()");
    engine::JniBridge::callStaticVoidMethod(kSocialClass, "FB_GetAllFriendIDJNI", "()V");
}

void FacebookManager::FB_Share()
{
    engine::log("FacebookManager::FB_Share()");
    // Caption, description and link sit in the second to fourth places, between two empty strings.
    // The share name and picture URL kept by their setters are not sent. The order must stay as it
    // is, since five strings in another order would match the signature just as well.
    if (missing(engine::JniBridge::callStaticVoidMethod(kSocialClass, "FB_ShareJNI", kFiveStrings, std::string(),
                                                        textOf(_shareCaption), textOf(_shareDescription),
                                                        textOf(_shareLink), std::string())))
        engine::log("FB_ShareJNI not found");
}

void FacebookManager::FB_ShareImage()
{
    engine::log("FacebookManager::FB_ShareImage()");
    // Same texts as FB_Share, shifted one place by the leading path. The path is sent without
    // looking for the file, so the picture has to be written before this call.
    if (missing(engine::JniBridge::callStaticVoidMethod(kSocialClass, "FB_ShareImageJNI", kSixStrings,
                                                        sharePicturePath(), std::string(), textOf(_shareCaption),
                                                        textOf(_shareDescription), textOf(_shareLink),
                                                        std::string())))
        engine::log("FB_ShareImage Fail");
}

void FacebookManager::FB_Logout() { engine::log("FacebookManager::FB_Logout()"); }

// ---- callbacks --------------------------------------------------------------------------------

void FacebookManager::FB_LoginCompleted(engine::String* fbid, engine::String* fbName)
{
    engine::log("FB_LoginCompleted");
    engine::log("fbid: %s", loggable(fbid).c_str());
    engine::log("fbName: %s", loggable(fbName).c_str());
    FacebookManager* manager = sharedManager();
    // A null id or name becomes "0", the same value as before a login, so the getters do not
    // return null after this callback. Both are stored before the server client is called, which
    // lets it read the new account at once.
    manager->setFbid(fbid ? fbid : engine::String::create("0"));
    manager->setFbName(fbName ? fbName : engine::String::create("0"));
    // The login is not reported as complete yet; that happens in FB_GetIdsForBussinessCompleted,
    // after the id pairs have come in.
    ServerManager::sharedManager()->FBSDK_GetIdsForBussiness();
}

void FacebookManager::FB_LoginFail() { ServerManager::sharedManager()->FBSDK_LoginCompleted(false); }

void FacebookManager::addFbIdForBussinessToAry(engine::String* appNamespace, engine::String* userId)
{
    // A pair lacking either half is dropped without a log line, and the remaining pairs are still
    // taken.
    if (!appNamespace || !userId) return;
    ServerManager* client = ServerManager::sharedManager();
    // The first pair creates the dictionary and later ones add to it. Nothing here empties it, so
    // pairs from an earlier login stay unless the server client clears them.
    if (!client->getFbIdsForBusiness()) client->setFbIdsForBusiness(engine::Dictionary::create());
    // The value comes first and the key second: the user id is filed under its app namespace.
    client->getFbIdsForBusiness()->setObject(userId, appNamespace->getString());
}

void FacebookManager::FB_GetIdsForBussinessCompleted() { ServerManager::sharedManager()->FBSDK_LoginCompleted(true); }

void FacebookManager::FB_GetAllFriendIDCompleted(engine::String* ids)
{
    engine::log("FacebookManager::FB_GetAllFriendIDCompleted()");
    // The ids go on as one unsplit text; null becomes "", so the import is called even without
    // friends.
    ServerManager::sharedManager()->facebook_fbImportFds(ids ? ids->getCString() : "");
}

void FacebookManager::FB_ShareCompleted(bool success, engine::String* postId)
{
    engine::log("FacebookManager::FB_ShareCompleted()");
    // The server client hears of failed shares too, and gets an empty post id in place of null.
    ServerManager::sharedManager()->facebook_fbShare_sdkCallback(success, postId ? postId : engine::String::create(""));
}

// ---- operations nothing calls -----------------------------------------------------------------

void FacebookManager::FB_CreateNewSession() { engine::log("create new session"); }

void FacebookManager::FB_Request() { engine::log("fb request called on fb manager"); }

// The result is null whatever the arguments, so a caller has to check it before use.
engine::Ref* FacebookManager::FB_GetProfilePicTexture(const char*, int)
{
    engine::log("FacebookManager::FB_GetProfilePicTexture()");
    return nullptr;
}

engine::Ref* FacebookManager::parseURLParams(const char*)
{
    engine::log("FacebookManager::parseURLParams()");
    return nullptr;
}

void FacebookManager::FB_SetFacebookRequestID(const char* id)
{
    // strncpy adds no terminator when the id has 30 or more characters, hence the explicit one
    // below. A 35-character id keeps its first 30; a 5-character id is padded with zeros over the
    // rest, and null gives an empty string.
    std::strncpy(requestID, id ? id : "", 30);
    requestID[30] = '\0';
    engine::log("set facebook request id in requestID[30] = %s", requestID);
}

// ---- the exported entry points of the host's social-network class ----------------------------

namespace {
// Java strings become engine strings here, at the edge, so the manager's callbacks deal with no
// JNI types and can be called from plain C++.
engine::String* textFrom(JNIEnv* env, jstring text)
{
    return engine::String::create(engine::JniBridge::jstringToUtf8(env, text));
}
}  // namespace

extern "C" {

// The JVM finds an exported function by its name, which spells out the Java package, class and
// method. Renaming any of them on one side only breaks the link.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_fbLoginCallback(JNIEnv* env, jclass, jstring id,
                                                                                jstring name)
{
    FacebookManager::FB_LoginCompleted(textFrom(env, id), textFrom(env, name));
}

JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_fbLoginFail(JNIEnv*, jclass)
{
    FacebookManager::FB_LoginFail();
}

JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_addFbIdsForBussinessToAry(JNIEnv* env, jclass,
                                                                                          jstring appNamespace,
                                                                                          jstring userId)
{
    FacebookManager::addFbIdForBussinessToAry(textFrom(env, appNamespace), textFrom(env, userId));
}

JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_fbGetIdsForBussinessCallback(JNIEnv*, jclass)
{
    FacebookManager::FB_GetIdsForBussinessCompleted();
}

JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_getAllFriendIDCallback(JNIEnv* env, jclass,
                                                                                       jstring ids)
{
    FacebookManager::FB_GetAllFriendIDCompleted(textFrom(env, ids));
}

JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_fbShareCallback(JNIEnv* env, jclass,
                                                                                jboolean success, jstring postId)
{
    // JNI passes a jboolean as an 8-bit integer, so it is compared with JNI_TRUE to get a C++
    // bool.
    FacebookManager::FB_ShareCompleted(success == JNI_TRUE, textFrom(env, postId));
}

}  // extern "C"
