// The e-mail sender: the packed data file goes as an attachment through the installed mail
// system (the layer's Simple MAPI), with the customer's details as the message text.
#pragma once
#include <string>

#include "MobrelDiags/CustData.h"

// Whether "Win.ini" of the Windows folder names a mail system: [Mail] MAPI has a value, any
// value ("0" too).
bool IsEmailAvailable();
// Shown when the ini's [EMail] Address is not one plain address; nothing is sent then.
inline constexpr const char* kBadAddressText =
    "The e-mail address in MobrelDiags.ini is not one plain address (such as name@example.com); nothing was sent.";

// One address of the form local@domain.tld: no second "@", no commas, angle brackets, spaces,
// quotes or line breaks, at most 254 characters.
bool IsOneEmailAddress(const std::string& address);
// Nothing unless the record ships by e-mail; sets mailSent to whether the mail was handed over,
// and shows a box when it was not.
void SendDataByEmail(CCustData& record);
// The message text of the record.
std::string EmailNoteText(const CCustData& record);
// The part of a path after its last "/", or the whole path without one.
std::string AttachmentName(const std::string& path);
