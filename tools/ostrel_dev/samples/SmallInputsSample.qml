import QtQuick
import Ostrel.Kit

Column {
    padding: 24
    spacing: 16
    WeekdayChips { width: 560; days: [6, 7] }
    LTextFields { width: 400; fieldWord: Texts.hs("Time"); languages: ["mn", "en"]; value: ({mn: "Хуушуур", ru: "Хушуур"}); required: true }
    LTextFields { width: 400; fieldWord: Texts.hs("Time"); languages: ["en", "mn"]; value: ({en: "Fried dumplings with mutton,\nserved with pickles"}); lines: 3 }
    PercentOrAmount { percent: false }
    TimeField { width: 200; label: Texts.hs("Time"); minutes: 75 }
    Row {
        spacing: 24
        QuantityStepper { quantity: 1; removable: true }
        QuantityStepper { quantity: 1 }
        QuantityStepper { quantity: 99; highest: 99 }
    }
    Row {
        spacing: 16
        WaitTimer { since: new Date(Date.now() - 7000) }
        WaitTimer { since: new Date(Date.now() - 200000) }
        WaitTimer { since: new Date(Date.now() - 3723000) }
    }
}
