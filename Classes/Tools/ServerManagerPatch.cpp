// ServerManager: the update check, the version notice, the patch run and the
// file download. The run keeps its position in the patch record, saved after
// every file, so a failure or a restart resumes where it stopped.
//
// Downloaded files are outside input: the address must be https on the
// configured server, the saved name a plain base name with a known type, and
// a 64-hex fileKey must be the SHA-256 of the bytes. Anything else ends the
// run with the unexpected-error popup; the saved position stays.
#include "Tools/ServerManager.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SHA256.h"
#include "Core/SoundManager.h"
#include "GamePopupManager.h"
#include "Platform/CCGUIHelper.h"
#include "Popup/SimpleNoticePopup.h"
#include "Register/RegisterLayer.h"
#include "base/JsonText.h"
#include "base/Log.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "platform/FileUtils.h"

namespace {

using Value = rapidjson::Value;

// Types are compared exactly, dot and case included, so ".PNG" is refused. Together with the
// dot-free base name this gives every saved file a single extension from this list.
const char* const kAllowedTypes[] = {".png", ".plist", ".ccbi", ".fnt", ".mp3", ".json"};
// Files the game itself owns in the writable folder.
const char* const kReservedNames[] = {"patchInfo.fp", "notices.html", "picture.png", "UserDefault.xml"};

// Letters, digits, "_" and "-" only. Dots and slashes fail, so the name can neither climb out of
// the writable folder nor carry a second extension: "icon-2" passes, "icon.v2" does not. The loop
// reads unsigned chars because std::isalnum is undefined for negative values, which plain char can
// give for bytes above 127.
bool isPlainBaseName(const std::string& name)
{
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Tells whether a key can be compared as a digest: 64 hex digits of 4 bits make the 256 bits of a
// SHA-256. Both letter cases pass, so the comparison has to fold case.
bool isHexKey(const std::string& key)
{
    if (key.size() != 64) return false;
    for (unsigned char c : key)
        if (!std::isxdigit(c)) return false;
    return true;
}

std::string lowerCase(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "https://host:port" of an address (the part before the path), lower case.
std::string originOf(const std::string& address)
{
    // Any other scheme gives an empty origin, which callers must treat as a refusal and not as a
    // value to compare.
    const std::string scheme = "https://";
    if (lowerCase(address.substr(0, scheme.size())) != scheme) return "";
    // The search starts behind the scheme, or its own slashes would be taken for the start of the
    // path. The port stays part of the origin as written, so an address that spells out ":443"
    // does not equal one that leaves it off.
    const size_t end = address.find_first_of("/?#", scheme.size());
    return lowerCase(address.substr(0, end == std::string::npos ? address.size() : end));
}

// Names the folder that goes into each file's download address. Resolutions 2 and 3 share
// "Retina"; every other value falls back to "Default".
std::string resolutionFolder()
{
    const int resolution = GameManager::sharedManager()->getSystemData()->getCurResolution();
    return resolution == 2 || resolution == 3 ? "Retina" : "Default";
}

bool writeWhole(const std::string& path, const std::vector<char>& bytes)
{
    // Written beside the target and moved over it, so a full disk never
    // leaves half a file under the name the game reads.
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) return false;
    // An empty download skips fwrite, since data() may be null then; 0 written equals 0 expected,
    // so an empty file still counts as a success.
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here although
    // fwrite reported every byte. Both results have to be good before the rename.
    const bool closed = std::fclose(file) == 0;
    engine::log("debug written bytes %d", static_cast<int>(written));
    std::error_code ec;
    if (written != bytes.size() || !closed) {
        std::filesystem::remove(part, ec);
        return false;
    }
    // The rename comes after the close and replaces an existing file of that name. The result of
    // the function rests on this error code alone.
    std::filesystem::rename(part, path, ec);
    // FileUtils remembers its look-ups, and a patch can add a file that was missing.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return !ec;
}

}  // namespace

// Opens the file-local writer to callers outside this namespace, with the same rule: true means
// the complete file is in place under its final name.
bool ServerManager::writeWholeFile(const std::string& path, const std::vector<char>& bytes)
{
    return writeWhole(path, bytes);
}

// ---- requests -------------------------------------------------------------------------------

void ServerManager::system_checkUpdate(const char* gameScene)
{
    engine::log("ServerManager::system_checkUpdate()");
    setCurrentRequest("system_checkUpdate", engine::formatString("{ \"gameScene\" : \"%s\" }",
                                                                 escapeJsonText(gameScene ? gameScene : "").c_str()));
    doHttpAction();
}

void ServerManager::downloadPatch()
{
    engine::log("ServerManager::downloadPatch()");
    setCurrentRequest("downloadPatch", "{}");
    doHttpAction();
}

void ServerManager::reDownloadPatch()
{
    engine::log("ServerManager::reDownloadPatch()");
    PatchData* patch = GameManager::sharedManager()->getPatchData();
    // The position and patchCnt go back to zero together. finishLastFile only ever raises
    // patchCnt, so without this reset the old, higher value would survive the new run.
    patch->patchCnt = patch->patchFileIndex = patch->patchIndex = patch->patchSavedFileCount = 0;
    // Saved before the request goes out, so a restart while waiting for the answer does not bring
    // the old position back.
    RecordStoreManager::sharedManager()->save();
    setCurrentRequest("reDownloadPatch", "{}");
    doHttpAction();
}

void ServerManager::system_save(const char* gameScene) { system_save(gameScene, true, true, true); }

// Builds one body from the stored records and sends it. The flags choose which records carry
// content; the body keeps the same four members whatever they are.
void ServerManager::system_save(const char* gameScene, bool withPlayer, bool withGame, bool withSystem)
{
    engine::log("ServerManager::system_save()");
    RecordStoreManager* store = RecordStoreManager::sharedManager();
    // A record that is not wanted becomes an empty string instead of being left out. The stored
    // text is escaped because it is placed inside a JSON string, where a bare quote would end the
    // value early.
    auto record = [&](bool wanted, const char* key) {
        return escapeJsonText(wanted ? store->loadEncrypedString(key) : "");
    };
    setCurrentRequest("system_save",
                      engine::formatString("{ \"gameScene\" : \"%s\", \"pPlayerData\" : \"%s\", \"pGameData\" : \"%s\", "
                                           "\"pSystemData\" : \"%s\" }",
                                           escapeJsonText(gameScene ? gameScene : "").c_str(),
                                           record(withPlayer, "playerData_Key").c_str(),
                                           record(withGame, "gameData_Key").c_str(),
                                           record(withSystem, "systemData_Key").c_str()));
    doHttpAction();
}

// ---- completions --------------------------------------------------------------------------------

void ServerManager::system_checkUpdateCompleted()
{
    engine::log("ServerManager::system_checkUpdateCompleted()");
    rapidjson::Document document;
    // resBody refers into document, so document must live as long as the reference is read.
    const Value& resBody = parseAnswer(document);
    if (!checkMembers(resBody, {{"gameScene", ResValueType_String}})) {
        showUnexpectedErrorPopup();
        return;
    }
    // Only the main menu waits for this answer; for other scenes a well-formed answer needs no
    // further step.
    if (std::string(member(resBody, "gameScene").GetString()) == "mainMenu")
        GameLayerFlowController::sharedManager()->checkUpdateCompleted();
}

void ServerManager::system_saveCompleted()
{
    engine::log("ServerManager::system_saveCompleted()");
    rapidjson::Document document;
    const Value& scene = member(parseAnswer(document), "gameScene");
    if (!scene.IsString()) {
        engine::log("no game scene value");
        showUnexpectedErrorPopup();
        return;
    }
    // The scene name sent with system_save comes back here and picks who is told. Names other than
    // these two need no follow-up and are not an error.
    const std::string name = scene.GetString();
    if (name == "registration") {
        // The layer may be gone by the time the answer arrives, so it is looked up now and skipped
        // when null.
        if (RegisterLayer* layer = GameLayerFlowController::sharedManager()->_registerLayer)
            layer->onRegistrationCompleted();
    } else if (name == "gameLogin") {
        GameLayerFlowController::sharedManager()->setLoginFinish();
    }
}

void ServerManager::showVersionUpdatePopUp()
{
    engine::log("ServerManager::showVersionUpdatePopUp()");
    LanguageManager* texts = LanguageManager::sharedManager();
    showNotice(SimpleNoticeType_Gear, texts->getLocalizedStringByKey(MessageKey_VersionUpdateTitle)->getString(),
               texts->getLocalizedStringByKey(MessageKey_VersionUpdateBody_Android)->getString(), 10);
    // Closing the notice is what opens the store: popupFinishHide takes this action and clears it,
    // so it is carried out once.
    _pendingPopupAction = PendingPopupAction_Store;
}

void ServerManager::downloadPatchCompleted()
{
    engine::log("ServerManager::downloadPatchCompleted()");
    if (_patchEventHandler) _patchEventHandler->handleDownloadPatchCompleted();
}

void ServerManager::reDownloadPatchCompleted()
{
    engine::log("ServerManager::reDownloadPatchCompeleted()");
    if (_generalHelperEventHandler) _generalHelperEventHandler->reDownloadPatchCompleted();
}

// ---- the patch run --------------------------------------------------------------------------------

void ServerManager::patchUpdate_start()
{
    engine::log("ServerManager::patchUpdate_start()");
    _isPatchUpdating = true;
    // The whole answer text is kept because each later file is looked up in it again; the parsed
    // document here ends with this method.
    setCurPatchStr(engine::String::create(resBodyText()));
    rapidjson::Document document;
    const Value& patches = member(parseAnswer(document), "patchesData");
    // Nothing to patch is a normal finish: the run completes at once and the interrupted request
    // is sent again.
    if (patches.IsNull() || (patches.IsArray() && patches.Empty())) {
        patchUpdate_completed();
        return;
    }
    if (!patches.IsArray()) {
        engine::log("answer member patchesData is not an array");
        endPatchRun();
        return;
    }
    // Files are counted over all patches for the progress popup: patches with 3 and 2 files give
    // 5. The same pass proves that every pFileInfo is an array, which the Size() calls on the
    // saved entry below rely on.
    int total = 0;
    for (const Value& patch : patches.GetArray()) {
        const Value& files = member(patch, "pFileInfo");
        if (!files.IsArray()) {
            engine::log("answer member pFileInfo is missing or not an array");
            endPatchRun();
            return;
        }
        total += static_cast<int>(files.Size());
    }
    PatchData* record = GameManager::sharedManager()->getPatchData();
    // A list that changed since the position was saved starts over at its first patch.
    const int savedPatch = record->patchIndex;
    const Value* savedEntry = savedPatch >= 0 && savedPatch < static_cast<int>(patches.Size())
                                  ? &patches[static_cast<rapidjson::SizeType>(savedPatch)]
                                  : nullptr;
    const Value* savedFiles = savedEntry ? &member(*savedEntry, "pFileInfo") : nullptr;
    // The saved file index must point at an existing file. With 4 files in the saved patch, index
    // 3 fits and index 4 starts over. Index 0 in an empty patch fits too, because
    // patchUpdate_processNext steps over such patches.
    const bool fits = savedFiles && record->patchFileIndex >= 0 &&
                      (record->patchFileIndex < static_cast<int>(savedFiles->Size()) ||
                       (record->patchFileIndex == 0 && savedFiles->Empty()));
    if (!fits) {
        engine::log("patch position %d/%d is outside the list, starting at the first patch", savedPatch,
                    record->patchFileIndex);
        record->patchIndex = record->patchFileIndex = record->patchSavedFileCount = 0;
        _downloadedFileCount = 0;
    }
    // Zero means no file has been counted in this session, so the totals are set up and the count
    // is taken from the record: with 4 of 10 files saved earlier, the popup goes on at 4 of 10.
    // After a lost connection in mid-run the count is above zero, and the totals and the plist
    // flag are kept.
    if (_downloadedFileCount == 0) {
        _downloadedFileCount = record->patchSavedFileCount;
        // The screen stays on while files load; patchUpdate_completed and endPatchRun switch this
        // off again.
        CCGUIHelper::sharedHelper()->enableAlwaysScreenOn();
        _patchCount = static_cast<int>(patches.Size());
        _totalFileCount = total;
        _progressFileTotal = _totalFileCount;
        _hasPlistPatch = false;
    }
    patchUpdate_processNext();
}

// Starts the download of exactly one file, the one at the saved position, and returns. The rest
// follows from the callback: onDownloadFileCompleted checks and stores the file,
// patchUpdate_fileSaved moves the position on and calls this method again.
void ServerManager::patchUpdate_processNext()
{
    engine::log("ServerManager::patchUpdate_processNext()");
    const std::string folder = resolutionFolder();
    PatchData* record = GameManager::sharedManager()->getPatchData();
    // The position is read from the record and not from the members, so callers must update the
    // record before they call this method.
    _curPatchIndex = record->patchIndex;
    _curFileIndex = record->patchFileIndex;
    rapidjson::Document document;
    engine::JsonText::parse(document, _curPatchStr ? _curPatchStr->getString() : "");
    const Value& patches = member(member(document, "resBody"), "patchesData");
    // Steps forward to the first patch that has files. With file counts 0, 0 and 2 and a start at
    // patch 0 it stops at patch 2.
    while (true) {
        if (!patches.IsArray() || _curPatchIndex < 0 || _curPatchIndex >= static_cast<int>(patches.Size())) {
            engine::log("no patch %d in the list", _curPatchIndex);
            endPatchRun();
            return;
        }
        const Value& patch = patches[static_cast<rapidjson::SizeType>(_curPatchIndex)];
        if (!checkMembers(patch, {{"patchId", ResValueType_Int}, {"pFileUrl", ResValueType_String},
                                  {"pFileInfo", ResValueType_Array}})) {
            endPatchRun();
            return;
        }
        // Set before the file count is looked at, so that a run ending on an empty patch still
        // hands that patch's id to finishLastFile.
        _curPatchId = member(patch, "patchId").GetInt();
        _curPatchFileUrl = member(patch, "pFileUrl").GetString();
        _curPatchFileCount = static_cast<int>(member(patch, "pFileInfo").Size());
        if (_curPatchFileCount > 0) break;
        // A patch without files has nothing to fetch: on to the next one.
        if (_curPatchIndex + 1 >= _patchCount) {
            // The list ends with an empty patch, so no download callback will come to close the
            // run; it has to be closed here.
            finishLastFile();
            return;
        }
        ++_curPatchIndex;
        _curFileIndex = 0;
        // Changed in memory only; it reaches storage with the next save, after a file is stored. A
        // restart before that just walks over the empty patches again.
        record->patchIndex = _curPatchIndex;
        record->patchFileIndex = 0;
    }
    if (!isTrustedPatchAddress(_curPatchFileUrl)) {
        engine::log("patch address refused: it is not https on the game server");
        endPatchRun();
        return;
    }
    const Value& files = member(patches[static_cast<rapidjson::SizeType>(_curPatchIndex)], "pFileInfo");
    // The index came from storage and the list from the server, so it is checked again before it
    // is used on the array.
    if (_curFileIndex < 0 || _curFileIndex >= _curPatchFileCount) {
        engine::log("no file %d in patch %d", _curFileIndex, _curPatchIndex);
        endPatchRun();
        return;
    }
    const Value& entry = files[static_cast<rapidjson::SizeType>(_curFileIndex)];
    if (entry.IsNull()) {
        engine::log("pFileInfo[%d] = null", _curFileIndex);
        endPatchRun();
        return;
    }
    if (!checkMembers(entry, {{"fileName", ResValueType_String}, {"fileType", ResValueType_String}})) {
        endPatchRun();
        return;
    }
    _curDLFileName = member(entry, "fileName").GetString();
    _curDLFileType = member(entry, "fileType").GetString();
    // Cleared for each file, so that an entry without a key is not compared with the key of the
    // file before it.
    _curDLFileKey.clear();
    const Value& key = member(entry, "fileKey");
    // A .plist entry must carry a string key; for other types the key may be absent.
    if (_curDLFileType == ".plist" && !checkMembers(entry, {{"fileKey", ResValueType_String}})) {
        endPatchRun();
        return;
    }
    if (key.IsString()) _curDLFileKey = key.GetString();
    // Checked before the request, so a file that could not be saved is not downloaded at all.
    // onDownloadFileCompleted calls the same function for the name it writes.
    if (downloadedFileName(_curDLFileName, _curDLFileType).empty()) {
        engine::log("patch file refused: its name or type is not one the game saves");
        endPatchRun();
        return;
    }
    engine::log("_curDLFileName.c_str() : %s", _curDLFileName.c_str());
    // The parts are joined without separators, so the slashes have to come from the patch address
    // and the file name. With file name "/ui/icon" and type ".png" the address ends in
    // "Retina/ui/icon.png", while the file is saved as "icon.png".
    const std::string address = engine::formatString("%s%s%s%s", _curPatchFileUrl.c_str(), folder.c_str(),
                                                     _curDLFileName.c_str(), _curDLFileType.c_str());
    doDownloadFile(address.c_str(), _curDLFileType.c_str());
    showPatchUpdatePopUp();
}

void ServerManager::showPatchUpdatePopUp()
{
    engine::log("ServerManager::showPatchUpdatePopUp()");
    // The count covers files already stored, so the first file of a fresh run shows 0.
    GamePopupManager::sharedInstance()->patchUpdateRefresh(_downloadedFileCount, _progressFileTotal);
}

// Advances the position after a file is safely in place. For a patch of 2 files followed by one of
// 1 file, patch/file goes 0/0, 0/1, 1/0, and then finishLastFile closes the run.
void ServerManager::patchUpdate_fileSaved()
{
    if (_curDLFileType == ".plist") _hasPlistPatch = true;
    ++_downloadedFileCount;
    PatchData* record = GameManager::sharedManager()->getPatchData();
    if (_curFileIndex + 1 < _curPatchFileCount) {
        ++_curFileIndex;
        record->patchSavedFileCount = _downloadedFileCount;
        record->patchFileIndex = _curFileIndex;
        // Saved before the next download starts: a restart from here on repeats at most the file
        // then in progress.
        RecordStoreManager::sharedManager()->save();
        patchUpdate_processNext();
        return;
    }
    if (_curPatchIndex + 1 < _patchCount) {
        _curFileIndex = 0;
        ++_curPatchIndex;
        record->patchSavedFileCount = _downloadedFileCount;
        record->patchIndex = _curPatchIndex;
        record->patchFileIndex = _curFileIndex;
        RecordStoreManager::sharedManager()->save();
        patchUpdate_processNext();
        return;
    }
    finishLastFile();
}

// Closes a run that reached the end of its list: records the patch level, puts the position back
// to the start for the next list, and reloads data before the interrupted request goes out.
void ServerManager::finishLastFile()
{
    PatchData* record = GameManager::sharedManager()->getPatchData();
    _curFileIndex = _curPatchIndex = 0;
    // Compared with the last patch's id only: the list comes in ascending order.
    if (record->patchCnt < _curPatchId) record->patchCnt = _curPatchId;
    record->patchSavedFileCount = _downloadedFileCount;
    record->patchIndex = _curPatchIndex;
    record->patchFileIndex = _curFileIndex;
    RecordStoreManager::sharedManager()->save();
    // The reload must precede patchUpdate_completed, which sends the held-back request, so that
    // its answer meets the patched lists. One reload serves all .plist files of the run.
    if (_hasPlistPatch) {
        engine::log("general data reloaded with the patched lists");
        GameManager::sharedManager()->reloadGeneralDict();
        _hasPlistPatch = false;
    }
    patchUpdate_completed();
}

void ServerManager::closePatchProgress()
{
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    // Only a popup on screen is closed: an empty list never showed one.
    if (popups->getPatchUpdatePopup()) popups->patchUpdateEnd();
}

// Common end of a finished run and of an empty list. It clears the run's state, then sends the
// request that had been answered with the patch list once more.
void ServerManager::patchUpdate_completed()
{
    engine::log("ServerManager::patchUpdate_completed()");
    _isPatchUpdating = false;
    CCGUIHelper::sharedHelper()->disableAlwaysScreenOn();
    // Zero makes the next patchUpdate_start set up its totals afresh; the stored count is cleared
    // with it, or that start would take over the old number.
    _downloadedFileCount = 0;
    GameManager::sharedManager()->getPatchData()->patchSavedFileCount = 0;
    RecordStoreManager::sharedManager()->save();
    closePatchProgress();
    SoundManager::sharedManager()->playsfx(SE_GemReward);
    engine::log("previousActionKey: %s", _previousActionKey ? _previousActionKey->getCString() : "");
    engine::log("previousReqBodyStr: %s",
                loggableBody(_previousActionKey ? _previousActionKey->getString() : "",
                             _previousReqBodyStr ? _previousReqBodyStr->getString() : "")
                    .c_str());
    // Key and body are put back together before sending, since doHttpAction works on the current
    // pair.
    setCurActionKey(_previousActionKey.get());
    setCurReqBodyStr(_previousReqBodyStr.get());
    doHttpAction();
}

void ServerManager::endPatchRun()
{
    // The run stops where it is: the saved position stays for the next
    // patch list, and the player is told.
    _isPatchUpdating = false;
    // Only the count in memory is dropped. The stored one stays, and the next patchUpdate_start
    // picks it up along with the saved position.
    _downloadedFileCount = 0;
    CCGUIHelper::sharedHelper()->disableAlwaysScreenOn();
    // The progress popup goes first, so the error notice is not shown together with a progress
    // display that no longer moves.
    closePatchProgress();
    showUnexpectedErrorPopup();
}

void ServerManager::patchUpdate_fileNotFound()
{
    engine::log("ServerManager::patchUpdate_fileNotFound()");
    showReConnectPopup();
}

// ---- the file download ------------------------------------------------------------------------------

std::string ServerManager::downloadedFileName(const std::string& fileName, const std::string& fileType)
{
    const size_t slash = fileName.rfind('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    bool knownType = false;
    for (const char* type : kAllowedTypes) knownType = knownType || fileType == type;
    if (!knownType || !isPlainBaseName(base)) return "";
    const std::string name = base + fileType;
    // The check runs on the joined name. With the present types only "picture.png" can match; the
    // other entries matter as soon as their type is added to the allowed list.
    for (const char* reserved : kReservedNames)
        if (name == reserved) return "";
    return name;
}

bool ServerManager::isTrustedPatchAddress(const std::string& address) const
{
    const std::string origin = originOf(address);
    // The empty test comes first because two addresses without https would both have an empty
    // origin and so compare equal. ".." is refused anywhere in the address, even inside a longer
    // name.
    return !origin.empty() && origin == originOf(_baseAddress) && address.find("..") == std::string::npos;
}

void ServerManager::doDownloadFile(const char* address, const char* fileType)
{
    doDownloadFile(address, fileType, nullptr);
}

void ServerManager::doDownloadFile(const char* address, const char* fileType, engine::String* body)
{
    engine::log("ServerManager::doDownloadFile()");
    engine::log("file url : %s", address ? address : "");
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(address ? address : "");
    request->setRequestType(engine::HttpRequest::Type::GET);
    // The callback holds a counted reference, so the manager stays alive until the answer has been
    // handled.
    engine::RefPtr<ServerManager> self(this);
    request->setResponseCallback(
        [self](engine::HttpClient* client, engine::HttpResponse* response) { self->onDownloadFileCompleted(client, response); });
    request->setTag("download file");
    if (body && body->length() > 0) request->setRequestData(body->getCString(), body->length());
    std::vector<std::string> headers = {"Content-Type: application/json; charset=utf-8"};
    if (fileType && std::string(fileType) == ".png") headers.push_back("Content-Type: image/png;");
    request->setHeaders(headers);
    if (_requestSender) _requestSender(request);
}

// Sorts the outcome into two groups. Transport failures keep the run open and offer a resend; a
// file with wrong content, or one that cannot be written, ends the run. Only a file that is
// checked and stored reaches patchUpdate_fileSaved.
void ServerManager::onDownloadFileCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    engine::log("ServerManager::onDownloadFileCompleted()");
    if (!response) {
        engine::log("no response");
        downloadFailed();
        return;
    }
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    if (!tag.empty()) engine::log("debug %s completed", tag.c_str());
    const long status = response->getResponseCode();
    engine::log("debug response code: %d", static_cast<int>(status));
    // Handled before the general failure test, which would otherwise be free to take a 404 as
    // well.
    if (status == 404) {
        _resendSlotOpen = true;
        patchUpdate_fileNotFound();
        return;
    }
    if (status == 403) engine::log("status 403");
    if (status == -1 || status == 403 || !response->isSucceed()) {
        // For -1 and 403 the error buffer is not logged; all three kinds of failure still end in
        // downloadFailed.
        if (status != -1 && status != 403) {
            engine::log("response failed");
            engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        }
        downloadFailed();
        return;
    }
    const std::vector<char>& bytes = *response->getResponseData();
    engine::log("debug Http Test, dump data: %d", static_cast<int>(bytes.size()));
    // The string is built from the byte range, so zero bytes inside a picture or sound are hashed
    // too. Both sides are lowered because isHexKey lets capital digits through.
    if (isHexKey(_curDLFileKey) &&
        lowerCase(sha256(std::string(bytes.begin(), bytes.end()))) != lowerCase(_curDLFileKey)) {
        engine::log("patch file %s%s does not match its key", _curDLFileName.c_str(), _curDLFileType.c_str());
        endPatchRun();
        return;
    }
    const std::string name = downloadedFileName(_curDLFileName, _curDLFileType);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    // The name is tested before writing: with an empty one, path would be just the writable
    // folder.
    if (name.empty() || !writeWhole(path, bytes)) {
        engine::log("debug can not create file %s", path.c_str());
        endPatchRun();
        return;
    }
    engine::log("file save completed : %s", name.c_str());
    patchUpdate_fileSaved();
}

// Neither the position nor _downloadedFileCount is touched, and _isPatchUpdating stays set: the
// run is only paused. With 3 files stored, the resend goes on with the fourth.
void ServerManager::downloadFailed()
{
    // The resend repeats the request that the patch list answered; its new
    // answer resumes the run at the saved file.
    _resendSlotOpen = true;
    // The popup leaves the resend as its pending action, so nothing is sent until the player
    // closes it.
    showReConnectPopup();
}
