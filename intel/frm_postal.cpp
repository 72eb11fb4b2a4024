/*
 * Sends letters and parcels of gold and keeps the logs of both. The tabs switch between four views
 * that share one area, and showView keeps a single one visible. Both send buttons go through post,
 * which writes the logs and colours the log tabs, and then raise an Order event; a parcel is first
 * checked against the main window's gold and then taken from it.
 */
#include "intel/frm_postal.h"

#include "foundation/numtext.h"
#include "shell/frm_main1.h"
#include "shell/frm_optionsc.h"

namespace corvalund {

namespace {

const char* const kRule = "-------------------\r\n";

}  // namespace

FrmPostal::FrmPostal(Corvalund& game) : Pane(game, "frmPostal", "Spy", 9345, 5790) {
    named("Postage");
    Label4.onClick = [this] { Label4_Click(); };
    Label6.onClick = [this] { Label6_Click(); };
    Label5.onClick = [this] { Label5_Click(); };
    Label7.onClick = [this] { Label7_Click(); };
    cmdLetter.onClick = [this] { cmdLetter_Click(); };
    cmdParcel.onClick = [this] { cmdParcel_Click(); };
    txtParcel.onKeyUp = [this](int, int) { txtParcel_KeyUp(); };
}

Label& FrmPostal::tab(const std::string& name, std::string caption, int place) {
    // Tabs start 1500 apart and are 1380 wide, leaving a gap of 120: place 3 runs from 4620 to
    // 6000.
    return add<Label>(name, nullptr, {120 + place * 1500, 120, 1380, 255})
        .caption(std::move(caption))
        .bold()
        .fore(kWhite)
        .pointer(Pointer::Cross);
}

void FrmPostal::Load() {
    Pane::Load();
    txtPRealm.select("Ashcroft");
    txtRealm.select("Ashcroft");
}

void FrmPostal::showView(Element& view) {
    for (Element* e : {static_cast<Element*>(&lblRead), static_cast<Element*>(&frmLetter),
                       static_cast<Element*>(&frmParcel), static_cast<Element*>(&txtSent)}) {
        // Views are compared by address, so the argument must be one of these four; another
        // element would leave them all hidden.
        e->setVisible(e == &view);
    }
    // A notice belongs to the send just made, so it is cleared before another view appears.
    lblNotice.setText("");
}

void FrmPostal::Label4_Click() {
    showView(lblRead);
    // Opening the log takes back the red that post gave the tab for new mail.
    Label4.setForeColor(kWhite);
}

void FrmPostal::Label6_Click() {
    showView(frmLetter);
}

void FrmPostal::Label5_Click() {
    showView(frmParcel);
}

void FrmPostal::Label7_Click() {
    showView(txtSent);
    Label7.setForeColor(kWhite);
}

void FrmPostal::post(const std::string& realm, const std::string& message,
                     const std::string* gold) {
    // This part is common to both logs. A null gold marks a letter, which gets no gold line.
    std::string rest = "To: " + realm + "\r\nMessage: " + message + "\r\n";
    if (gold != nullptr) {
        rest += "Gold attached: " + *gold + "\r\n";
    }
    // This is the options pane's txtRealm, the player's own realm, not the letter form's list of
    // the same name.
    const std::string& own = corvalund::game(*this).frmOptionsc().txtRealm.text();
    if (realm == own) {
        // New mail goes in front of the old text, so the newest stands first. The inner brackets
        // make a std::string before kRule is joined; two plain character pointers cannot be added.
        lblRead.setText(kRule + ("From: " + own + "\r\n") + rest + lblRead.text());
        txtSent.setText(kRule + rest + txtSent.text());
        Label4.setForeColor(kLightRed);
    } else {
        txtSent.setText(kRule + rest + txtSent.text());
    }
    Label7.setForeColor(kLightRed);
}

void FrmPostal::cmdLetter_Click() {
    post(txtRealm.text(), txtMessage.text(), nullptr);
    txtMessage.setText("");
    lblNotice.setText("Letter Sent.");
    RealmEvent letter = realmEvent(EventKind::Order, Subject::Letter);
    letter.realm = txtRealm.text();
    corvalund::game(*this).events().raise(std::move(letter));
}

void FrmPostal::cmdParcel_Click() {
    // The gold may have been spent elsewhere since the last key release: check it again, and
    // say so when it no longer covers the parcel, so that no earlier notice reads as its sending.
    txtParcel_KeyUp();
    if (!cmdParcel.enabled()) {
        lblNotice.setText("");
        corvalund::game(*this).messageBox("You have insufficent funds.");
        return;
    }
    // The pointer leads to the text held by the box itself, so post must copy it into the log
    // before the box is set back to "0" below.
    post(txtPRealm.text(), txtPMessage.text(), &txtParcel.text());
    Label& gold = corvalund::game(*this).frmMain1().lblGold;
    // The amount is kept before the box is reset, because the event needs it too. With 1000 gold
    // and a parcel of 300, the label goes to 700 and the event carries -300.
    const double sent = txtParcel.number();
    gold.setNumber(gold.number() - sent);
    txtPMessage.setText("");
    txtParcel.setText("0");
    lblNotice.setText("Parcel Sent.");
    RealmEvent parcel = realmEvent(EventKind::Order, Subject::Parcel);
    parcel.realm = txtPRealm.text();
    parcel.gold = -sent;
    corvalund::game(*this).events().raise(std::move(parcel));
}

void FrmPostal::txtParcel_KeyUp() {
    // An equal amount passes, so the whole treasury can go in one parcel: with 500 gold, 500
    // enables the button and 501 disables it.
    cmdParcel.setEnabled(corvalund::game(*this).frmMain1().lblGold.number() >= txtParcel.number());
}

}  // namespace corvalund
