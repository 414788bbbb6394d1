#pragma once
#include "base/Ref.h"

// The newest applied patch and the resume point of an unfinished download.
class PatchData : public engine::Ref {
public:
    static PatchData* data();

    int patchCnt = 0;
    int patchFileIndex = 0;
    int patchIndex = 0;
    int patchSavedFileCount = 0;
};
