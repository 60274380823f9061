#pragma once

#include "host/ui/menu/category_dialog_model.h"
#include "host/ui/menu/flash_sale_model.h"
#include "host/ui/menu/group_editor_model.h"
#include "host/ui/menu/item_editor_model.h"
#include "host/ui/menu/promotion_editor_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// Signs in a sample owner on the opened host and fills the sample menu with the marks the Menu
// page shows: a special, a dish sold out, one off today, one served on weekends only, a
// category with hours, a running sale and promotions scheduled, switched off and ended. Returns
// once everything is stored.
void fillSampleMenu(HostProviders& host);

// The Menu page's dialogs over the screens' host's sample menu.
class SampleMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The first category, with its hours on show.
    Q_INVOKABLE [[nodiscard]] ostrel::CategoryDialogModel* categoryDialog() const;
    // The first dish, on its given tab's content.
    Q_INVOKABLE [[nodiscard]] ostrel::ItemEditorModel* itemEditor() const;
    // The first option group.
    Q_INVOKABLE [[nodiscard]] ostrel::GroupEditorModel* groupEditor() const;
    // The first stored promotion that is not a flash sale.
    Q_INVOKABLE [[nodiscard]] ostrel::PromotionEditorModel* promotionEditor() const;
    // With two dishes ticked.
    Q_INVOKABLE [[nodiscard]] ostrel::FlashSaleModel* flashSale() const;
};

} // namespace ostrel
