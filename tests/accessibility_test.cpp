// Japanese throughout, Qt's own texts included, and names a screen reader can speak.
#include "form_test.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// Checks the Japanese wording of the window: the standard context menus of the two text boxes must
// hold given captions, and the accessibility interface must report a given name for each listed
// control. The name test runs once per table row, finds the control, compares the name Qt reports,
// and for a button compares the visible caption as well. Both tests use members that must already
// point at a live form.
void FormTest::qtTextsAreJapanese()
{
    auto texts = [](QMenu *created) {
        const std::unique_ptr<QMenu> menu(created);
        QStringList result;
        // Qt puts the shortcut after a tab, so "コピー(&C)\tCtrl+C" is kept as "コピー(&C)"; contains()
        // below matches whole entries.
        for (const QAction *action : menu->actions())
            result << action->text().section('\t', 0, 0);
        return result;
    };
    const QStringList entryMenu = texts(txtRes->createStandardContextMenu());
    QVERIFY2(entryMenu.contains("元に戻す(&U)") && entryMenu.contains("貼り付け(&P)"),
             qPrintable(entryMenu.join(", ")));
    const QStringList historyMenu = texts(memRes->createStandardContextMenu());
    QVERIFY2(historyMenu.contains("コピー(&C)") && historyMenu.contains("すべてを選択"),
             qPrintable(historyMenu.join(", ")));
}

void FormTest::accessibleNames_data()
{
    QTest::addColumn<QString>("caption");  // the control's object name, or a key's caption
    QTest::addColumn<QString>("name");

    QTest::newRow("entry field") << "txtRes" << "予想の入力欄";
    QTest::newRow("history box") << "memRes" << "予想の履歴";
    QTest::newRow("new game button") << "Button1" << "新ゲーム";
    QTest::newRow("key pad") << "pButtons" << "数字キー";
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("key %d", digit) << QString::number(digit) << QString("数字 %1").arg(digit);
    QTest::newRow("key C") << "C" << "入力を消去";
    QTest::newRow("key BS") << "BS" << "一文字消去";
    QTest::newRow("key ↓") << "↓" << "予想を確定";
}

void FormTest::accessibleNames()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);

    // this-> is needed because the new local hides the method of the same name.
    QWidget *control = this->control(caption);
    QVERIFY(control);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), name);
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), button == Button1 ? "新ゲーム(&N)" : caption);
}
