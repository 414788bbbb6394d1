/*
 * Declares the table row of a leaderboard and the board types that decide its unit text. A cell
 * gets its type in create(), because init picks the unit from it, and its player texts afterwards
 * from updateCellDetail. The counted references keep the strings and labels alive alongside the
 * cell's own child list.
 */
#pragma once
#include "base/RefPtr.h"
#include "base/String.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "widgets/TableViewCell.h"

// The boards a leaderboard popup shows.
enum LeaderboardType {
    LeaderboardType_Level = 1,     // "lbid_lv", scores in levels
    LeaderboardType_Progress = 2,  // "lbid_prog", scores in stages
};

// One leaderboard row: its place in the answered page, the nickname and the
// score with the board's unit.
class LeaderboardCell : public engine::TableViewCell {
public:
    // Auto-released.
    static LeaderboardCell* create(LeaderboardType type);
    ~LeaderboardCell() override;
    // Reads the cell type, so the type has to be set before this runs; create() keeps that order.
    bool init() override;

    // Stores the texts and adds the three labels.
    void updateCellDetail(engine::String* nickname, engine::String* score, int position);

    virtual engine::Sprite* getBg() const { return _bg.get(); }
    // Swaps the held reference only: the sprite already added as a child stays on screen. The
    // label setters below work the same way.
    virtual void setBg(engine::Sprite* bg) { _bg = bg; }
    virtual int getNumCnt() const { return _numCnt; }
    virtual void setNumCnt(int count) { _numCnt = count; }
    virtual engine::String* getNickname() const { return _nickname.get(); }
    virtual void setNickname(engine::String* nickname) { _nickname = nickname; }
    virtual LeaderboardType getCellType() const { return _cellType; }
    // Changing the type later leaves the unit label as init wrote it.
    virtual void setCellType(LeaderboardType type) { _cellType = type; }
    virtual engine::String* getScore() const { return _score.get(); }
    // Stores the string without touching the score label, which updateCellDetail filled.
    virtual void setScore(engine::String* score) { _score = score; }
    virtual engine::LabelTTF* getNumCntLabel() const { return _numCntLabel.get(); }
    virtual void setNumCntLabel(engine::LabelTTF* label) { _numCntLabel = label; }
    virtual engine::LabelTTF* getNicknameLabel() const { return _nicknameLabel.get(); }
    virtual void setNicknameLabel(engine::LabelTTF* label) { _nicknameLabel = label; }
    virtual engine::LabelTTF* getUnitLabel() const { return _unitLabel.get(); }
    virtual void setUnitLabel(engine::LabelTTF* label) { _unitLabel = label; }
    virtual engine::LabelTTF* getScoreLabel() const { return _scoreLabel.get(); }
    virtual void setScoreLabel(engine::LabelTTF* label) { _scoreLabel = label; }

private:
    engine::LabelTTF* addLabel(const std::string& text, float size, const engine::Vec2& position);

    engine::RefPtr<engine::Sprite> _bg;
    int _numCnt = 0;
    engine::RefPtr<engine::String> _nickname;
    LeaderboardType _cellType = LeaderboardType_Level;
    engine::RefPtr<engine::String> _score;
    engine::RefPtr<engine::LabelTTF> _numCntLabel;
    engine::RefPtr<engine::LabelTTF> _nicknameLabel;
    engine::RefPtr<engine::LabelTTF> _unitLabel;
    engine::RefPtr<engine::LabelTTF> _scoreLabel;
};
