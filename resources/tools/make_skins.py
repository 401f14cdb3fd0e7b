#!/usr/bin/env python3
"""Writes the three skins skins/1.skn (淡雅), 2.skn (标准) and 3.skn (经典) from
one style-sheet template and a palette each. Run it after changing the
template; the skin files are delivered as they are."""
import os

TEMPLATE = """/* Tamsel算命 skin: {title} */
QWidget {{ color: {text}; }}
TForm1, TForm3, TForm4, TForm5, TForm6, TForm7, TForm8, TForm9, QDialog, QMessageBox {{
  background: {window};
}}
QLabel {{ background: transparent; }}
QFrame#FlatPanel4, QFrame#FlatPanel3 {{
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {panel_top}, stop:1 {panel});
  border: 1px solid {border}; border-radius: 3px;
}}
QFrame#FlatPanel2 {{ background: {panel}; border: 1px solid {border}; }}
QFrame#FlatPanel1, QFrame#FlatPanel7 {{ background: {panel}; border: 1px solid {border}; }}
QGroupBox {{ border: 1px solid {border}; border-radius: 3px; margin-top: 8px; padding-top: 4px; }}
QGroupBox::title {{ subcontrol-origin: margin; left: 8px; padding: 0 3px; color: {accent}; }}
QToolButton[featureButton="true"] {{
  background: transparent; border: 1px solid transparent; border-radius: 4px;
  padding: 2px 0 1px 0; color: {text};
}}
QToolButton[featureButton="true"]:hover {{
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {hover_top}, stop:1 {hover});
  border-color: {border};
}}
QToolButton[featureButton="true"]:pressed {{ background: {pressed}; border-color: {accent}; }}
QToolButton[featureButton="true"]:focus {{ border-color: {border}; }}
QPushButton, QToolButton {{
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {button_top}, stop:1 {button});
  border: 1px solid {border}; border-radius: 2px; padding: 1px 3px; color: {text};
}}
QPushButton:hover, QToolButton:hover {{ background: {hover}; }}
QPushButton:pressed, QToolButton:pressed {{ background: {pressed}; }}
QPushButton:focus {{ border-color: {accent}; }}
QLineEdit, QDateEdit, QSpinBox, QComboBox, QTextEdit, QPlainTextEdit, QListWidget, QTableWidget {{
  background: {field}; border: 1px solid {border}; border-radius: 2px;
  selection-background-color: {selection}; selection-color: white;
}}
QLineEdit:focus, QDateEdit:focus, QComboBox:focus {{ border-color: {accent}; }}
QComboBox, QDateEdit {{ padding: 0 0 0 1px; }}
QComboBox QLineEdit {{ border: none; background: transparent; padding: 0; }}
QComboBox QAbstractItemView {{
  background: {field}; border: 1px solid {border};
  selection-background-color: {selection}; selection-color: white;
}}
QCalendarWidget QWidget#qt_calendar_navigationbar {{ background: {accent}; }}
QCalendarWidget QToolButton {{ color: white; background: transparent; border: none; }}
QCalendarWidget QAbstractItemView {{ selection-background-color: {selection}; }}
QCheckBox, QRadioButton {{ background: transparent; spacing: 4px; }}
QCheckBox::indicator, QRadioButton::indicator {{ width: 12px; height: 12px; }}
QProgressBar {{ border: 1px solid {border}; border-radius: 2px; background: {field}; text-align: center; }}
QProgressBar::chunk {{ background: {accent}; }}
QScrollBar:vertical {{ background: {window}; width: 14px; margin: 0; }}
QScrollBar:horizontal {{ background: {window}; height: 14px; margin: 0; }}
QScrollBar::handle {{ background: {button}; border: 1px solid {border}; border-radius: 3px; }}
QScrollBar::handle:vertical {{ min-height: 20px; }}
QScrollBar::handle:horizontal {{ min-width: 20px; }}
QScrollBar::add-line, QScrollBar::sub-line {{ width: 0; height: 0; }}
QTabWidget::pane {{ border: 1px solid {border}; }}
QTabBar::tab {{ background: {button}; border: 1px solid {border}; padding: 3px 10px; }}
QTabBar::tab:selected {{ background: {field}; color: {accent}; }}
QStatusBar, QToolBar {{ background: {panel_top}; border-top: 1px solid {border}; }}
QToolTip {{ background: {tooltip}; color: {text}; border: 1px solid {border}; }}
"""

SKINS = {
    "1": dict(title="淡雅", text="#2f3a2c", window="#f3f6f0", panel="#fbfdf9", panel_top="#ffffff",
              border="#a9c29f", accent="#5e8c52", button_top="#ffffff", button="#e5eee0",
              hover_top="#f2f8ef", hover="#d9e9d1", pressed="#c6dcbb", field="#ffffff",
              selection="#7ba96d", tooltip="#f7fbf4"),
    "2": dict(title="标准", text="#1f2630", window="#e9edf3", panel="#f7f9fc", panel_top="#ffffff",
              border="#8fa3bf", accent="#2f5c99", button_top="#fdfeff", button="#dce4ef",
              hover_top="#eef4fb", hover="#c9d9ee", pressed="#b3c8e4", field="#ffffff",
              selection="#3a6ea5", tooltip="#ffffe1"),
    "3": dict(title="经典", text="#3b2414", window="#eee3cf", panel="#faf4e8", panel_top="#fffaf0",
              border="#9c6b3c", accent="#8b1a1a", button_top="#fbf3e4", button="#e6d1a8",
              hover_top="#fbeccd", hover="#efd59b", pressed="#ddb877", field="#fffdf7",
              selection="#8b1a1a", tooltip="#fff6dc"),
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins")
for number, palette in SKINS.items():
    with open(os.path.join(here, number + ".skn"), "wb") as f:
        f.write(TEMPLATE.format(**palette).replace("\n", "\r\n").encode("gbk"))
