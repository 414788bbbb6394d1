/*
 * Keeps the message keys in one macro list that takes another macro, X, and applies it to each
 * name, so one list can produce different code from the same names in the same order. Here it
 * produces the enum. LanguageManager uses an enum value as the index into MessageKeyNames and the
 * name found there as the dictionary key, so the list, the name table and the data must agree. A
 * line comment inside the list would swallow the entries after it, because the backslashes join
 * the lines before comments are removed.
 */
#pragma once
// The keys of the texts in the language data, 0 to 154. The name of a key
// (MessageKeyNames in GameConstants) is its key in the language dictionary,
// spelled as the data spells it.

#define GILDMARCH_MESSAGE_KEY_LIST(X) \
    X(GetMagicGemTitle) X(GetMagicGemBody) X(GetHeroPointTitle) X(GetHeroPointBody) X(GetGoldTitle) \
    X(GetGoldBody) X(NoMagicGemTitle) X(NoMagicGemBody) X(NoHeroPointTitle) X(NoHeroPointBody) X(NoGoldTitle) \
    X(NoGoldBody) X(NoSTATitle) X(NoSTABody) X(STARecoverTitle) X(STARecoverBody) X(WaitConnectionTitle) \
    X(WaitConnectionBody) X(EnterName) X(NoSpaceTitle) X(NoSpaceBody) X(AddSpaceTitle) X(AddSpaceBody) \
    X(NoCostTitle) X(NoCostBody) X(HeroUnlockTitle) X(HeroUnlockBody) X(HeroUnlockedTitle) X(HeroUnlockedBody) \
    X(AddFriendTitle) X(AddFriendBody) X(SorryTitle) X(SorryBody) X(ChangeNameTitle) X(ChangeNameBody) \
    X(ChangeInfoTitle) X(ChangeInfoBody) X(ImportFriendTitle) X(ImportFriendBody) X(LinkFacebookTitle) \
    X(LinkFacebookBody) X(FailLinkFacebookTitle) X(FailLinkFacebookBody) X(WaitBattleTitle) X(WaitBattleBody) \
    X(BattleStartedTitle) X(BattleStartedBody) X(BattleWinTitle) X(BattleWinBody) X(BattleJoinTitle) \
    X(BattleJoinBody) X(InviteRewardTitle) X(InviteRewardBody) X(RequestLinkFacebookTitle) X(RequestLinkFacebookBody) \
    X(AlreadyLinkFaebookTitle) X(AlreadyLinkFaebookBody) X(NoFriendTitle) X(NoFriendBody) X(GiveUpTitle) \
    X(GiveUpBody) X(BattleLoseTitle) X(BattleLoseBody) X(BattleEndTitle) X(BattleEndBody) X(BattleInviteTitle) \
    X(BattleInviteBody) X(ComingSoonTitle) X(ComingSoonBody) X(LevelUpHeroTitle) X(LevelUpHeroBody) \
    X(LevelUpDevilTitle) X(LevelUpDevilBody) X(STAAlreadyFullTitle) X(STAAlreadyFullBody) X(STARestoreSuccessTitle) \
    X(STARestoreSuccessBody) X(ReConnectTitle) X(ReConnectBody) X(UnExpectedErrorTitle) X(UnExpectedErrorBody) \
    X(VersionUpdateTitle) X(VersionUpdateBody) X(VersionUpdateBody_Android) X(SearchIDIncorrectTitle) \
    X(SearchIDIncorrectBody) X(DeleteFriendTitle) X(DeleteFriendBody) X(CancelUpgrade) X(SellItemTitle) \
    X(SellItemBody) X(CancelUpgradeItem) X(UpgradeItemTitle) X(UpgradeItemBody) X(NoSkillTitle) \
    X(NoSkillBody) X(ContractDevil) X(ContractFriendDevil) X(RemoveFriend) X(InviteFriendTitle) \
    X(InviteFriendBody) X(InsufficientGoldTitle) X(InsufficientGoldBody) X(FbShare_ProgressTitle) \
    X(FbShare_ProgressBody1) X(FbShare_ProgressBody2) X(LeaderSkill) X(ActiveSkill) X(SkillCooldown) \
    X(UpdatePatchTitle) X(UpdatePatchReminder) X(Revive) X(LevelDetail_CostSTAStaticWord) X(LevelDetail_ShareStaticWords) \
    X(LevelDetail_ShareFinished) X(LevelDetail_ShareIntroduction) X(LevelDetail_ShareCompleted) \
    X(LevelDetail_ShareHaveGot) X(FbShareDialog_Description) X(DungeonClear_Title) X(DungeonClear_Body) \
    X(BeyoundSTA_Title) X(BeyoundSTA_Body) X(ExtendBag_Body) X(SearchFriend_ID) X(SearchFriend_Introduction) \
    X(SearchFriend_Unable) X(FacebookSequence_Success_Title) X(FacebookSequence_Success_Body) X(FacebookSequence_BindFailed_Title) \
    X(FacebookSequence_BindFailed_Body) X(FacebookSequence_GetFailed_Title) X(FacebookSequence_GetFailed_Body) \
    X(FacebookSequence_LoginFailed_Title) X(FacebookSequence_LoginFailed_Body) X(InboxTitle) X(Upgrade_Maxlevel_Warn_Title) \
    X(Upgrade_Maxlevel_Warn_Body) X(Special_Offer) X(FBShareDialog_Name) X(FBShareDialog_Caption) \
    X(STARecoverBody_B) X(ServerStatusRepairTitle) X(ServerStatusRepairBody) X(FriendPointCheck_Title) \
    X(FriendPointCheck_Body) X(FacebookWelcome_Body) X(FacebookRestoreWelcome_Body) X(ErrorType_PlayerStatusIncorrect_Body) \
    X(ErrorType_DevilCardIsMax) X(ErrorType_HeroCardLocked) X(ErrorType_HeroCardUnLocked) X(ErrorType_ApiNotReady) \
    X(FBShareDialog_NormalCaption) X(Community_PopupBody)

// Turns one list entry into one enumerator with its own comma: EnterName becomes
// "MessageKey_EnterName,". The prefix keeps these names apart from others in the global scope,
// since a plain enum does not scope its enumerators.
#define GILDMARCH_MESSAGE_KEY_ENUMERATOR(name) MessageKey_##name,
// Values follow list order from 0: GetMagicGemTitle is 0, GetMagicGemBody 1 and NoGoldTitle 10.
// Inserting or removing an entry shifts every later value, so a number stored elsewhere would then
// mean another text. MessageKey_Count comes last and so equals the number of keys; it is not a key
// itself.
enum MessageKey { GILDMARCH_MESSAGE_KEY_LIST(GILDMARCH_MESSAGE_KEY_ENUMERATOR) MessageKey_Count };
