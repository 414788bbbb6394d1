#pragma once
#include "Core/CCDate.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// One inbox message. Its reward sits in the value dictionary: "itemKey" and
// "amount" (plus four item numbers) in the "1.0.0" format; "Gold",
// "FriendPoint", "Gem" and two card lists in the "1.4.0" format.
class MessageData : public engine::Ref {
public:
    static MessageData* data();
    static MessageData* data_1_4_0();
    static MessageData* welcomeMsg();

    virtual engine::String* getMVersion() const { return mVersion.get(); }
    virtual void setMVersion(engine::String* version) { mVersion = version; }
    virtual engine::String* getMTitle() const { return mTitle.get(); }
    virtual void setMTitle(engine::String* title) { mTitle = title; }
    virtual engine::String* getMContent() const { return mContent.get(); }
    virtual void setMContent(engine::String* content) { mContent = content; }
    virtual engine::Dictionary* getMValueDict() const { return mValueDict.get(); }
    virtual void setMValueDict(engine::Dictionary* dict) { mValueDict = dict; }

    // Each reads one key of the value dictionary as an integer; 0 when absent.
    int getAmount() const { return valueOf("amount"); }
    int getItemType() const { return valueOf("itemType"); }
    int getItemID() const { return valueOf("itemId"); }
    int getItemLevel() const { return valueOf("itemLevel"); }
    int getItemAmount() const { return valueOf("itemAmount"); }
    int getGold() const { return valueOf("Gold"); }
    int getFriendPoint() const { return valueOf("FriendPoint"); }
    int getGem() const { return valueOf("Gem"); }
    engine::Array* getDevilArray() const;
    engine::Array* getElementArray() const;
    // Old-format reward kind: Gold 1, Gem 2, FriendPoint 3, Item 4, else 0.
    int getType() const;
    bool is_1_4_0() const;

    // An integer of a reward dictionary (Integer or numeric text); 0 when absent.
    static int integerIn(const engine::Dictionary* dict, const char* key, bool* present = nullptr);

    int msgId = -1;
    int senderPid = -1;
    bool isRead = false;
    int mType = 0;
    CCDate mDate;
    engine::RefPtr<engine::String> mVersion;
    engine::RefPtr<engine::String> mTitle;
    engine::RefPtr<engine::String> mContent;
    engine::RefPtr<engine::Dictionary> mValueDict;

private:
    int valueOf(const char* key) const { return integerIn(mValueDict.get(), key); }
};
