// Network settings of the "Rede" page.
#include "commands/CommandSet.h"

#include "console/TForm1.h"
#include "console/pages/RedePage.h"

#include <QCheckBox>
#include <QLineEdit>

namespace fendrik {

void CommandSet::SpeedButton9Click() {}
void CommandSet::BitBtn4Click() {}

void CommandSet::CheckBox12Click() {
    RedePage& rede = *m_form.rede();
    QLineEdit* const fields[] = {rede.Edit9, rede.Edit10, rede.Edit11, rede.Edit12};
    const bool broadcast = rede.CheckBox12->isChecked();
    for (QLineEdit* field : fields)
        field->setEnabled(!broadcast);
    // Each change overwrites what the operator typed.
    const char* const typed[] = {"192", "168", "0", "1"};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QLatin1String(broadcast ? "255" : typed[i]));
    if (!broadcast)
        rede.Edit9->setFocus();
}

} // namespace fendrik
