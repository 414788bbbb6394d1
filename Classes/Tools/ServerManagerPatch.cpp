// ServerManager: the update check, the version notice, the patch run and the
// file download.
#include "Tools/ServerManager.h"

#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "base/Log.h"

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
    patch->patchCnt = patch->patchFileIndex = patch->patchIndex = patch->patchSavedFileCount = 0;
    RecordStoreManager::sharedManager()->save();
    setCurrentRequest("reDownloadPatch", "{}");
    doHttpAction();
}

void ServerManager::system_checkUpdateCompleted() { engine::log("ServerManager::system_checkUpdateCompleted()"); }
void ServerManager::showVersionUpdatePopUp() { engine::log("ServerManager::showVersionUpdatePopUp()"); }
void ServerManager::patchUpdate_start() { engine::log("ServerManager::patchUpdate_start()"); }
void ServerManager::patchUpdate_processNext() { engine::log("ServerManager::patchUpdate_processNext()"); }
void ServerManager::showPatchUpdatePopUp() { engine::log("ServerManager::showPatchUpdatePopUp()"); }
void ServerManager::patchUpdate_fileSaved() {}
void ServerManager::patchUpdate_completed() { engine::log("ServerManager::patchUpdate_completed()"); }
void ServerManager::patchUpdate_fileNotFound()
{
    engine::log("ServerManager::patchUpdate_fileNotFound()");
    showReConnectPopup();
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
void ServerManager::system_save(const char* gameScene) { system_save(gameScene, true, true, true); }
void ServerManager::system_save(const char*, bool, bool, bool) { engine::log("ServerManager::system_save()"); }
void ServerManager::system_saveCompleted() { engine::log("ServerManager::system_saveCompleted()"); }
void ServerManager::doDownloadFile(const char* address, const char* fileType) { doDownloadFile(address, fileType, nullptr); }
void ServerManager::doDownloadFile(const char*, const char*, engine::String*) { engine::log("ServerManager::doDownloadFile()"); }
void ServerManager::onDownloadFileCompleted(engine::HttpClient*, engine::HttpResponse*)
{
    engine::log("ServerManager::onDownloadFileCompleted()");
}
std::string ServerManager::downloadedFileName(const std::string&, const std::string&) { return ""; }
bool ServerManager::isTrustedPatchAddress(const std::string&) const { return false; }
void ServerManager::endPatchRun() {}
