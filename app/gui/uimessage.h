#pragma once
// Parentless message boxes of the main window that never block a batch or
// scripted run: interactive mode runs the box with exec(); batch mode prints
// title and text to standard error and answers with the escape button;
// scripted mode logs "QMessageBox <title>: <text>" and answers with the next
// value queued on the channel "qmessagebox" (a QMessageBox::StandardButton),
// or with the escape button when none is queued. texts: own captions of
// some of the buttons. The escape button is also the default button: Return,
// Escape and a run without anyone to answer all give the same answer, the one
// that keeps what is saved (a question whose "Ja" overwrites, deletes or
// discards has "Nein" as its escape button).
#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <memory>

// For the widget tests, whose offscreen screen counts as no display (a run
// there answers as batch does): on, Ui_Message_Box shows its boxes and waits
// for an answer as in an interactive run, so that a test answers the box the
// user would see. Off by default.
void Ui_Message_Box_Shown_In_Tests(bool on);

QMessageBox::StandardButton Ui_Message_Box(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton escape = QMessageBox::Ok,
                                           const QList<QPair<QMessageBox::StandardButton, QString>>& texts = {});

// The box of a message as an interactive run shows it, not shown yet: icon,
// title, buttons with their own captions and the escape button (also the
// default button, which Return answers), and the text,
// in which a run of more than 32 characters without a place where a line may
// break (300 typed digits) gets one (a zero-width space) after every 32, so
// that the box wraps it within its edge.
std::unique_ptr<QMessageBox> Ui_New_Message_Box(QMessageBox::Icon icon, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton escape = QMessageBox::Ok,
                                                const QList<QPair<QMessageBox::StandardButton, QString>>& texts = {});
