#pragma once

class QLineEdit;

// Makes `field` show each character of its text as "•".
void showAsBullets(QLineEdit *field);
