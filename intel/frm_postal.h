// The postal pane: letters and parcels of gold to any realm, and the two logs, the mail
// received (only what the player sends to the own realm) and the mail sent.
#pragma once

#include <string>

#include "foundation/pane.h"
#include "game/corvalund.h"
#include "intel/names.h"

namespace corvalund {

class FrmPostal final : public Pane {
public:
    explicit FrmPostal(Corvalund& game);

    void Load() override;

    // ---- the four tabs ------------------------------------------------------------------
    Label& Label4 = tab("Label4", "Check Mail", 0);
    Label& Label6 = tab("Label6", "Send Letter", 1);
    Label& Label5 = tab("Label5", "Send Parcel", 2);
    Label& Label7 = tab("Label7", "Sent Mail", 3);

    // ---- the two logs, sharing the area below the tabs with the two forms ---------------
    TextBox& lblRead = add<TextBox>("lblRead", nullptr, {120, 480, 9105, 4560})
                           .multiLine()
                           .locked()
                           .named("Mail received");
    TextBox& txtSent = add<TextBox>("txtSent", nullptr, {120, 480, 9105, 4560})
                           .multiLine()
                           .locked()
                           .hidden()
                           .named("Mail sent");

    // ---- the letter form ----------------------------------------------------------------
    Frame& frmLetter =
        add<Frame>("frmLetter", nullptr, {120, 480, 9105, 4560}).caption("Letter").hidden();
    Label& Label1 = addHeading("Label1", &frmLetter, {240, 360, 1200, 255}, "Realm name");
    ListControl& txtRealm = add<ComboBox>("txtRealm", &frmLetter, {1560, 300, 2400, 315})
                                .sorted()
                                .items(realmNames())
                                .labelledBy(Label1, frmLetter);
    Label& Label2 = addHeading("Label2", &frmLetter, {240, 780, 1200, 255}, "Message:");
    TextBox& txtMessage = add<TextBox>("txtMessage", &frmLetter, {240, 1080, 8625, 2760})
                              .multiLine()
                              .labelledBy(Label2, frmLetter);
    CommandButton& cmdLetter = add<CommandButton>("cmdLetter", &frmLetter, {7365, 3990, 1500, 375})
                                   .caption("Send")
                                   .described("Send the letter");

    // ---- the parcel form ----------------------------------------------------------------
    Frame& frmParcel =
        add<Frame>("frmParcel", nullptr, {120, 480, 9105, 4560}).caption("Parcel").hidden();
    Label& Label3 = addHeading("Label3", &frmParcel, {240, 360, 1200, 255}, "Realm name");
    ListControl& txtPRealm = add<ComboBox>("txtPRealm", &frmParcel, {1560, 300, 2400, 315})
                                 .sorted()
                                 .items(realmNames())
                                 .labelledBy(Label3, frmParcel);
    Label& Label8 = addHeading("Label8", &frmParcel, {240, 780, 1200, 255}, "Message:");
    TextBox& txtPMessage = add<TextBox>("txtPMessage", &frmParcel, {240, 1080, 8625, 2640})
                               .multiLine()
                               .labelledBy(Label8, frmParcel);
    Label& Label9 = addHeading("Label9", &frmParcel, {240, 4050, 600, 255}, "Gold:");
    TextBox& txtParcel = add<TextBox>("txtParcel", &frmParcel, {840, 3990, 2400, 315})
                             .orderBox(15)
                             .text("0")
                             .labelledBy(Label9, frmParcel);
    CommandButton& cmdParcel = add<CommandButton>("cmdParcel", &frmParcel, {7365, 3990, 1500, 375})
                                   .caption("Send")
                                   .described("Send the parcel");

    Label& lblNotice =
        add<Label>("lblNotice", nullptr, {120, 5160, 9105, 255}).align(Align::Center).bold();

private:
    Label& tab(const std::string& name, std::string caption, int place);

    void Label4_Click();
    void Label6_Click();
    void Label5_Click();
    void Label7_Click();
    // Makes one of the four views visible and hides the other three.
    void showView(Element& view);

    void cmdLetter_Click();
    void cmdParcel_Click();
    void txtParcel_KeyUp();
    // Logs one piece of mail: received too when it goes to the player's own realm.
    void post(const std::string& realm, const std::string& message, const std::string* gold);
};

}  // namespace corvalund
