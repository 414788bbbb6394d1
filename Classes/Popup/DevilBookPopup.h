#pragma once
#include "Popup/CustomTouchMenu.h"
#include "Popup/CustomTouchMenuDelegate.h"
#include "UIElement/MZPopup.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"

class CCMenuCardItemSprite;
class ItemDetailLayer;
namespace engine {
class Layer;
class LabelBMFont;
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// The devil album: every devil number up to the highest of the album data,
// twenty to a page, the obtained ones as card faces and the others as
// numbered card backs. Holding a face for 0.3 s opens its level-1 detail
// view; the next touch anywhere closes it, and while it is open the page
// buttons turn nothing. The album is scanned once, when it loads; it
// changes no data.
class DevilBookPopup : public MZPopup, public CustomTouchMenuDelegate {
public:
    static constexpr int IDENTITY = 38;
    static constexpr int CARDS_PER_PAGE = 20;

    // Auto-released; the caller shows it.
    static DevilBookPopup* create();
    DevilBookPopup();
    ~DevilBookPopup() override;

    void load() override;
    // Shows the first page.
    void afterLoad() override;
    bool buttonPressed(engine::Ref* sender) override;
    // A held card's slot, or the single-click tag once the detail is open.
    void enable(int tag) override;

    // The highest devil number, the page count and which numbers show as seen.
    virtual void loadDevilCardItem();
    // The twenty slots of a page.
    virtual void initDevilCardItem();
    // True when the album data holds "devil%04d" for the number.
    static bool checkDevilAvailable(engine::Dictionary* album, int number);
    virtual void displayCardByPage(int page);
    virtual void setButtonState(bool nextEnabled);

    int getCurrentPage() const { return _currentPage; }
    int getPageCount() const { return _pageCount; }
    int getHighestDevilNumber() const { return _highestDevilNumber; }
    // 1 seen, 0 a card back, -1 beyond the highest number.
    int availabilityOf(int number) const;
    engine::LabelTTF* getPageLabel() const { return _pageLabel.get(); }
    MZMenuItem* getPrevPageButton() const { return _prevPageButton.get(); }
    MZMenuItem* getNextPageButton() const { return _nextPageButton.get(); }
    CustomTouchMenu* getHoldMenu() const { return _holdMenu.get(); }
    engine::Layer* getCardLayer() const { return _cardLayer.get(); }
    ItemDetailLayer* getDetailView() const { return _detailView.get(); }
    CCMenuCardItemSprite* cardItemAt(int slot) const;
    engine::Sprite* cardBackAt(int slot) const;
    engine::LabelBMFont* numberLabelAt(int slot) const;

private:
    void buildPageControls();
    void buildCardLayers();
    void addSlot(int slot, const engine::Size& cell);
    void showSlot(int slot, int number);
    void openDetail(int slot);
    void closeDetail();

    engine::RefPtr<engine::Layer> _cardLayer;
    engine::RefPtr<engine::Layer> _backLayer;
    engine::RefPtr<engine::Menu> _pageMenu;
    engine::RefPtr<MZMenuItem> _prevPageButton;
    engine::RefPtr<MZMenuItem> _nextPageButton;
    engine::RefPtr<CustomTouchMenu> _holdMenu;
    engine::RefPtr<ItemDetailLayer> _detailView;
    engine::RefPtr<engine::MenuItem> _dismissItem;
    engine::RefPtr<engine::LabelTTF> _pageLabel;
    engine::RefPtr<engine::Dictionary> _seen;          // obtained id text → "Exist"
    engine::RefPtr<engine::Dictionary> _availability;  // "%d" of a number → Integer 1 or 0
    int _pageCount = 1;
    int _currentPage = 1;
    int _cardsPerPage = CARDS_PER_PAGE;
    int _highestDevilNumber = 0;
};
