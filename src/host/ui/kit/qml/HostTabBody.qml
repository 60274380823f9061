import QtQuick

// The body of a page tab: a page without title or side space.
HostPage {
    property string description
    embedded: true
    subtitle: description
}
