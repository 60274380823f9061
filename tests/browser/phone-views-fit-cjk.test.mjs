// Every view of the phone page fits small phones in Chinese, Korean and Japanese, whose lines are
// also checked for breaks inside words.
import { everyViewFits } from './support/phone-views.mjs';
import { kLanguages } from './support/languages.mjs';

everyViewFits(kLanguages.filter(([code]) => ['zh', 'ko', 'ja'].includes(code)));
